import type es from "../es/marcadas";
import type { Traduccion } from "../tipos";

export default {
  todas: "All",
  vacia: "No hands marked with this. Mark them with the «＋» of the hand list, the detail or the replayer.",
  exportar: "Export CSV",
  exportarAyuda: "Saves the marked hands shown here to a CSV file (50,000 at most).",
  exportado: "Exported {n} hands.",
  "exportado.uno": "Exported {n} hand.",
} satisfies Traduccion<typeof es>;
