import type { Traduccion } from "../tipos";
import type es from "../es/linea";

export default {
  sinAccion: "N'a pas agi",
} satisfies Traduccion<typeof es>;
