import type es from "../es/importar";
import type { Traduccion } from "../tipos";

export default {
  boton: "Import folder",
  elegir: "Choose the folder with your hand histories or the PT4 export",
  importando: "Importing…",
  resultado: "{archivos} files read: {nuevas} new hands and {repetidas} already stored.",
  errores: "{errores} with errors (not imported)",
  torneos: "New tournaments: {torneos}.",
  buscando: "Looking for hand histories…",
  "fase.lectura": "Reading files: {hechos} of {total}",
  "fase.calculo": "Computing hands: {hechos} of {total}",
  "fase.guardado": "Saving hands: {hechos} of {total}",
  "fallo.noExiste": "The folder “{ruta}” cannot be found: it may have been moved or be on a disconnected drive. Choose the folder with your hand histories with “Import folder”.",
  "fallo.noSeLee": "The folder “{ruta}” cannot be read ({motivo}). Check that you may open it and import it again.",
  "fallo.otro": "The folder “{ruta}” could not be imported: {detalle}. Try again with “Import folder”.",
} satisfies Traduccion<typeof es>;
