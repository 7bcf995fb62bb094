import type { Traduccion } from "../tipos";
import type es from "../es/proyecto";

export default {
  combo: "Combo (flush + straight)",
  color: "Flush draw",
  oesd: "Open-ended straight draw (OESD)",
  gutshot: "Gutshot",
  vacio: "No draw",
} satisfies Traduccion<typeof es>;
