import type { Traduccion } from "../tipos";
import type es from "../es/tam";

export default {
  vacio: "No bet",
  overbet: "Overbet",
  tramo: "{tramo}% pot",
} satisfies Traduccion<typeof es>;
