import type { Traduccion } from "../tipos";
import type es from "../es/bienvenida";

export default {
  titulo: "Welcome to Talvex Tracker",
  texto:
    "Import the folder with your hand histories or the PokerTracker 4 export and you will see your statistics by position, what you play with each hand in the matrix, the winnings graph and the hand list.",
  privacidad: "Your hands stay on your computer: they are not uploaded to any server.",
  reiniciada:
    "This version keeps more data of each hand, so the database has been emptied. Import your histories again.",
} satisfies Traduccion<typeof es>;
