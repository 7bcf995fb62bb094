import type es from "../es/marcadas";
import type { Traduccion } from "../tipos";

export default {
  todas: "Toutes",
  vacia: "Aucune main marquée ainsi. Marquez-les avec le «＋» de la liste des mains, du détail ou du replayer.",
  exportar: "Exporter en CSV",
  exportarAyuda: "Enregistre dans un fichier CSV les mains marquées affichées ici (50 000 au plus).",
  exportado: "{n} mains exportées.",
  "exportado.uno": "{n} main exportée.",
} satisfies Traduccion<typeof es>;
