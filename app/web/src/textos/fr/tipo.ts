import type es from "../es/tipo";
import type { Traduccion } from "../tipos";

export default {
  reg: "Régulier",
  fish: "Fish",
  nuevo: "Non classé (peu de mains)",
  heroe: "Vous",
} satisfies Traduccion<typeof es>;
