import type { Traduccion } from "../tipos";
import type es from "../es/secciones";

export default {
  titulo: "Sections",
  informes: "Rapports",
  resumenes: "Résumés",
  torneos: "Tournois",
  jugadores: "Joueurs",
  configuracion: "Réglages",
  estadisticas: "Statistiques",
  marcadas: "Mains marquées",
  objetivos: "Objectifs",
} satisfies Traduccion<typeof es>;
