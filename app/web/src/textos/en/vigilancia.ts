import type es from "../es/vigilancia";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Automatic import",
  ayuda:
    "While Talvex Tracker is open it checks these folders every few seconds and imports only new or changed hand histories. Add the folder where your poker room saves its histories and you will not have to import by hand.",
  ninguna: "No watched folders.",
  importados: "{n} files imported",
  noExiste: "Folder not found",
  quitar: "Remove",
  quitarDe: "Stop watching {ruta}",
  anadir: "Add folder",
  anadirPt4: "Add PT4's folder of processed histories",
  elegir: "Choose the folder to import automatically",
  revisar: "Check now",
  revisando: "Checking…",
  ultima: "Last automatic import: {hora}, {archivos} and {nuevas}.",
  error: "Could not do it: {detalle}",
} satisfies Traduccion<typeof es>;
