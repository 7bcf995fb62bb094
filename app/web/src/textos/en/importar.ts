import type { Traduccion } from "../tipos";
import type es from "../es/importar";

export default {
  boton: "Import folder",
  elegir: "Choose the folder with your histories or the PT4 export",
  importando: "Importing…",
  resultado: "{archivos} files read: {nuevas} new hands and {repetidas} already there.",
  errores: "{errores} with errors (not imported)",
  torneos: "New tournaments: {torneos}.",
  buscando: "Looking for histories…",
  "fase.lectura": "Reading files: {hechos} of {total}",
  "fase.calculo": "Computing hands: {hechos} of {total}",
  "fase.guardado": "Saving hands: {hechos} of {total}",
} satisfies Traduccion<typeof es>;
