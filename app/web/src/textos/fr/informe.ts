import type es from "../es/informe";
import type { Traduccion } from "../tipos";

export default {
  manos: "Mains",
} satisfies Traduccion<typeof es>;
