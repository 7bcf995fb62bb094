import type { Traduccion } from "../tipos";
import type es from "../es/respuesta";

export default {
  ninguna: "Personne n'a agi après",
  fold: "Tout le monde s'est couché",
  check: "Check",
  call: "Call",
  bet: "Bet",
  raise: "Raise",
} satisfies Traduccion<typeof es>;
