import type { Traduccion } from "../tipos";
import type es from "../es/bienvenida";

export default {
  titulo: "Bienvenue dans Talvex Tracker",
  texto:
    "Importez le dossier de vos historiques de mains ou l'export de PokerTracker 4 et vous verrez vos statistiques par position, ce que vous jouez avec chaque main dans la matrice, le graphique des gains et la liste des mains.",
  privacidad: "Vos mains restent sur votre ordinateur : elles ne sont envoyées à aucun serveur.",
  reiniciada:
    "Cette version garde plus de données sur chaque main, la base de données a donc été vidée. Importez de nouveau vos historiques.",
} satisfies Traduccion<typeof es>;
