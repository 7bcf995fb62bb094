import type es from "../es/jugada";
import type { Traduccion } from "../tipos";

export default {
  carta_alta: "High card",
  pareja: "Pair",
  doble_pareja: "Two pair",
  trio: "Three of a kind",
  escalera: "Straight",
  color: "Flush",
  full: "Full house",
  poker: "Four of a kind",
  escalera_color: "Straight flush",
} satisfies Traduccion<typeof es>;
