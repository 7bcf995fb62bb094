import type { Traduccion } from "../tipos";
import type es from "../es/mezcla";

export default {
  titulo: "Mélange d'actions par main",
  leyenda: "Répartition de toute la range",
  veces: "{n} fois",
  "veces.uno": "{n} fois",
  sinDatos: "Aucune main aux cartes connues dans ce spot.",
  ayuda: "{mano} : {veces} fois. {reparto}",
  "accion.R": "Raise",
  "accion.B": "Bet",
  "accion.C": "Call",
  "accion.X": "Check",
  "accion.F": "Fold",
} satisfies Traduccion<typeof es>;
