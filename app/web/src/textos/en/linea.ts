import type { Traduccion } from "../tipos";
import type es from "../es/linea";

export default {
  sinAccion: "Did not act",
} satisfies Traduccion<typeof es>;
