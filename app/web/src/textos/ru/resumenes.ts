import type { Traduccion } from "../tipos";
import type es from "../es/resumenes";

export default {
  mixtoAllin: "Олл-ин",
  mixtoNoLoHace: "Не делает",
} satisfies Traduccion<typeof es>;
