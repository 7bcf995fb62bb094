import type es from "../es/informe";
import type { Traduccion } from "../tipos";

export default {
  manos: "Hands",
} satisfies Traduccion<typeof es>;
