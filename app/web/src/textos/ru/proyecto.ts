import type { Traduccion } from "../tipos";
import type es from "../es/proyecto";

export default {
  combo: "Комбо (флеш + стрит)",
  color: "Флеш-дро",
  oesd: "Двустороннее стрит-дро (OESD)",
  gutshot: "Гатшот",
  vacio: "Без дро",
} satisfies Traduccion<typeof es>;
