import type { Traduccion } from "../tipos";
import type es from "../es/comparar";

export default {
  fijado: "Épinglé",
} satisfies Traduccion<typeof es>;
