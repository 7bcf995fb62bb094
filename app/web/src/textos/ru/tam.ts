import type { Traduccion } from "../tipos";
import type es from "../es/tam";

export default {
  vacio: "Без ставки",
  overbet: "Овербет",
  tramo: "{tramo} % банка",
} satisfies Traduccion<typeof es>;
