import type { Traduccion } from "../tipos";
import type es from "../es/modo";

export default {
  titulo: "Mode : cash ou tournois",
  cash: "Cash",
  torneo: "Tournois",
  "cash.ayuda": "Mains de cash : montants en argent et résultats en grosses blindes",
  "torneo.ayuda": "Mains de tournoi : montants en jetons, rapports et résultats de chaque tournoi",
  "cash.sinManos": "Vous n'avez pas encore de mains de cash",
  "cash.sinManosTexto":
    "Importez le dossier d'historiques de vos tables de cash pour voir ici leurs statistiques, ou passez en mode tournois.",
  "torneo.sinManos": "Vous n'avez pas encore de mains de tournoi",
  "torneo.sinManosTexto":
    "Importez le dossier d'historiques de vos tournois pour voir ici leurs statistiques, ou passez en mode cash.",
  "irA.cash": "Passer en mode cash",
  "irA.torneo": "Passer en mode tournois",
  "cash.informes":
    "Les rapports personnalisés concernent les tournois pour l'instant. Ceux du cash arriveront dans une prochaine version.",
} satisfies Traduccion<typeof es>;
