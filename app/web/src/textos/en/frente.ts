import type { Traduccion } from "../tipos";
import type es from "../es/frente";

export default {
  fold: "Everyone folds",
  call1: "One opponent calls",
  call2: "Two opponents call",
  call3: "Three or more call",
  raise: "Gets raised",
  call_raise: "Squeeze (one calls, another raises)",
  check: "Checked",
  bet: "Bet into",
  ninguno: "Nobody acts after",
} satisfies Traduccion<typeof es>;
