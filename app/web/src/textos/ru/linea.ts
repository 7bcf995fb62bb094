import type { Traduccion } from "../tipos";
import type es from "../es/linea";

export default {
  sinAccion: "Не действовал",
} satisfies Traduccion<typeof es>;
