import type { Traduccion } from "../tipos";
import type es from "../es/mezcla";

export default {
  titulo: "Action mix",
  leyenda: "What he does with each hand",
  veces: "{n} times",
  sinDatos: "No data",
  ayuda: "{mano}: {veces} times. {reparto}",
  "accion.R": "Raise",
  "accion.B": "Bet",
  "accion.C": "Call",
  "accion.X": "Check",
  "accion.F": "Fold",
} satisfies Traduccion<typeof es>;
