import type es from "../es/objetivos";
import type { Traduccion } from "../tipos";

export default {
  subir: "Up",
  bajar: "Down",
} satisfies Traduccion<typeof es>;
