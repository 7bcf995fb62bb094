import type es from "../es/objetivos";
import type { Traduccion } from "../tipos";

export default {
  subir: "Выше",
  bajar: "Ниже",
} satisfies Traduccion<typeof es>;
