import type { Traduccion } from "../tipos";
import type es from "../es/comparar";

export default {
  fijado: "Закреплено",
} satisfies Traduccion<typeof es>;
