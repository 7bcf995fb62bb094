import type es from "../es/tipo";
import type { Traduccion } from "../tipos";

export default {
  reg: "Regular",
  fish: "Fish",
  nuevo: "Unclassified (few hands)",
  heroe: "You",
} satisfies Traduccion<typeof es>;
