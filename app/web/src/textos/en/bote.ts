import type { Traduccion } from "../tipos";
import type es from "../es/bote";

export default {
  limp: "Unraised pot",
  subido: "Raised pot",
  "3bet": "3-bet pot",
  "4bet": "4-bet pot or more",
} satisfies Traduccion<typeof es>;
