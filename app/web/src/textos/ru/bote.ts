import type { Traduccion } from "../tipos";
import type es from "../es/bote";

export default {
  limp: "Банк без рейзов",
  subido: "Банк с рейзом",
  "3bet": "Банк с 3-бетом",
  "4bet": "Банк с 4-бетом и выше",
} satisfies Traduccion<typeof es>;
