import type { Traduccion } from "../tipos";
import type es from "../es/mezcla";

export default {
  titulo: "Mélange d'actions",
  leyenda: "Ce qu'il fait avec chaque main",
  veces: "{n} fois",
  sinDatos: "Aucune donnée",
  ayuda: "{mano} : {veces} fois. {reparto}",
  "accion.R": "Raise",
  "accion.B": "Bet",
  "accion.C": "Call",
  "accion.X": "Check",
  "accion.F": "Fold",
} satisfies Traduccion<typeof es>;
