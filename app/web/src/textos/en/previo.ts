import type { Traduccion } from "../tipos";
import type es from "../es/previo";

export default {
  nada: "Nobody in (can open)",
  limp: "Limpers",
  raise: "A raise (open)",
  raise2: "3-bet or more",
  primero: "First to act",
  check: "Checked to",
  bet: "Bet into",
  bet_raise: "Bet and raise",
  ninguno: "Does not act on this street",
} satisfies Traduccion<typeof es>;
