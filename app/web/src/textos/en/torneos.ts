import type { Traduccion } from "../tipos";
import type es from "../es/torneos";

export default {
  soloJugador: "Tournament results belong to one player: choose “You” or “Another player”.",
} satisfies Traduccion<typeof es>;
