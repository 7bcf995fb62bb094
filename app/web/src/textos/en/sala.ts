import type es from "../es/sala";
import type { Traduccion } from "../tipos";

export default {
  ipoker: "iPoker",
  pokerstars: "PokerStars",
  winamax: "Winamax",
} satisfies Traduccion<typeof es>;
