import type { Traduccion } from "../tipos";
import type es from "../es/tam";

export default {
  vacio: "Pas de mise",
  overbet: "Overbet",
  tramo: "{tramo} % du pot",
} satisfies Traduccion<typeof es>;
