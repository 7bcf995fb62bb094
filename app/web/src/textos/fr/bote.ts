import type { Traduccion } from "../tipos";
import type es from "../es/bote";

export default {
  limp: "Pot non relancé",
  subido: "Pot relancé",
  "3bet": "Pot 3-bet",
  "4bet": "Pot 4-bet ou plus",
} satisfies Traduccion<typeof es>;
