import type es from "../es/marcas";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Marked hands",
  ayuda:
    "Tags mark hands to review later: add them with the “＋” of the hand list, the hand detail or the replayer, and filter by them under “Marks” or in “Marked hands”.",
  etiqueta: "Marks",
  soloMarcadas: "Marked only",
  filtroN: "Marked ({n})",
  marcar: "Mark",
  ninguna: "No tags yet: create them in Settings.",
  gestionar: "Tags are changed in Settings.",
  columna: "Marks",
  columnaAyuda: "Tags and note of the hand",
  color: "Colour of “{nombre}”",
  colorNueva: "Colour of the new tag",
  nombre: "Tag name",
  manos: "{n} hands",
  "manos.uno": "{n} hand",
  borrar: "Delete “{nombre}”",
  borrarPregunta: "Delete the tag “{nombre}”? It will be removed from its {n} hands (the hands are not deleted).",
  nueva: "New tag",
  crear: "Create",
  error: "Could not save (name repeated or empty?): {detalle}",
} satisfies Traduccion<typeof es>;
