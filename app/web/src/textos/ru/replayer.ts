import type es from "../es/replayer";
import type { Traduccion } from "../tipos";

export default {
  "calle.preflop": "Префлоп",
  "calle.flop": "Флоп",
  "calle.turn": "Тёрн",
  "calle.river": "Ривер",
} satisfies Traduccion<typeof es>;
