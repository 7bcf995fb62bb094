import type { Traduccion } from "../tipos";
import type es from "../es/mezcla";

export default {
  titulo: "Смесь действий",
  leyenda: "Что он делает с каждой рукой",
  veces: "{n} раз",
  sinDatos: "Нет данных",
  ayuda: "{mano}: {veces} раз. {reparto}",
  "accion.R": "Raise",
  "accion.B": "Bet",
  "accion.C": "Call",
  "accion.X": "Check",
  "accion.F": "Fold",
} satisfies Traduccion<typeof es>;
