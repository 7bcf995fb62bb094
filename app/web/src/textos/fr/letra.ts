import type { Traduccion } from "../tipos";
import type es from "../es/letra";

export default {
  F: "Fold",
  X: "Check",
  C: "Call",
  B: "Bet",
  R: "Raise",
  allIn: "all-in",
} satisfies Traduccion<typeof es>;
