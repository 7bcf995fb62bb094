import type es from "../es/informe";
import type { Traduccion } from "../tipos";

export default {
  manos: "Раздачи",
} satisfies Traduccion<typeof es>;
