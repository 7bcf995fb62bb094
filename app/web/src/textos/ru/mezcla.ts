import type { Traduccion } from "../tipos";
import type es from "../es/mezcla";

export default {
  titulo: "Смесь действий по рукам",
  leyenda: "Распределение всего диапазона",
  veces: "{n} раз",
  "veces.uno": "{n} раз",
  sinDatos: "Нет раздач с известными картами в этом споте.",
  ayuda: "{mano}: {veces} раз. {reparto}",
  "accion.R": "Raise",
  "accion.B": "Bet",
  "accion.C": "Call",
  "accion.X": "Check",
  "accion.F": "Fold",
} satisfies Traduccion<typeof es>;
