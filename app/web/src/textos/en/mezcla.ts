import type { Traduccion } from "../tipos";
import type es from "../es/mezcla";

export default {
  titulo: "Action mix by hand",
  leyenda: "Split of the whole range",
  veces: "{n} times",
  "veces.uno": "{n} time",
  sinDatos: "No hands with known cards in this spot.",
  ayuda: "{mano}: {veces} times. {reparto}",
  "accion.R": "Raise",
  "accion.B": "Bet",
  "accion.C": "Call",
  "accion.X": "Check",
  "accion.F": "Fold",
} satisfies Traduccion<typeof es>;
