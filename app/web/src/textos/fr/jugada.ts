import type es from "../es/jugada";
import type { Traduccion } from "../tipos";

export default {
  carta_alta: "Hauteur",
  pareja: "Paire",
  doble_pareja: "Double paire",
  trio: "Brelan",
  escalera: "Quinte",
  color: "Couleur",
  full: "Full",
  poker: "Carré",
  escalera_color: "Quinte flush",
} satisfies Traduccion<typeof es>;
