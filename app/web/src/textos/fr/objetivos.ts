import type es from "../es/objetivos";
import type { Traduccion } from "../tipos";

export default {
  subir: "Monter",
  bajar: "Descendre",
} satisfies Traduccion<typeof es>;
