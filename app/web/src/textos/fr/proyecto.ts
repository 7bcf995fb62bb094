import type { Traduccion } from "../tipos";
import type es from "../es/proyecto";

export default {
  combo: "Combo (couleur + quinte)",
  color: "Tirage couleur",
  oesd: "Tirage quinte bilatéral (OESD)",
  gutshot: "Ventrale (gutshot)",
  vacio: "Pas de tirage",
} satisfies Traduccion<typeof es>;
