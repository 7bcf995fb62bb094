import type es from "../es/replayer";
import type { Traduccion } from "../tipos";

export default {
  "calle.preflop": "Preflop",
  "calle.flop": "Flop",
  "calle.turn": "Turn",
  "calle.river": "River",
} satisfies Traduccion<typeof es>;
