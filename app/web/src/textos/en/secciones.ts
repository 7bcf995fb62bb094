import type { Traduccion } from "../tipos";
import type es from "../es/secciones";

export default {
  titulo: "Sections",
  informes: "Reports",
  resumenes: "Summaries",
  torneos: "Tournaments",
  jugadores: "Players",
  configuracion: "Settings",
  estadisticas: "Statistics",
  marcadas: "Marked hands",
  objetivos: "Goals",
} satisfies Traduccion<typeof es>;
