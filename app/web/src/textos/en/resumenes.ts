import type { Traduccion } from "../tipos";
import type es from "../es/resumenes";

export default {
  mixtoAllin: "All-in",
  mixtoNoLoHace: "Not done",
} satisfies Traduccion<typeof es>;
