import type { Traduccion } from "../tipos";
import type es from "../es/resumenes";

export default {
  mixtoAllin: "Tapis",
  mixtoNoLoHace: "Ne le fait pas",
} satisfies Traduccion<typeof es>;
