import type { Traduccion } from "../tipos";
import type es from "../es/comparar";

export default {
  fijado: "Pinned",
} satisfies Traduccion<typeof es>;
