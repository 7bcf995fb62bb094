import type { Traduccion } from "../tipos";
import type es from "../es/respuesta";

export default {
  ninguna: "Nobody acted after",
  fold: "Everyone folded",
  check: "Check",
  call: "Call",
  bet: "Bet",
  raise: "Raise",
} satisfies Traduccion<typeof es>;
