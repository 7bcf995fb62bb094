import type { Traduccion } from "../tipos";
import type es from "../es/fuerza";

export default {
  escalera_color: "Quinte flush",
  poker: "Carré",
  full: "Full",
  color: "Couleur",
  escalera: "Quinte",
  set: "Set",
  trio: "Brelan",
  dobles: "Double paire",
  overpair: "Overpair",
  top: "Top paire",
  media: "Paire moyenne",
  baja: "Petite paire",
  nada: "Rien",
  vacia: "Sans données (n'y est pas arrivé ou cartes cachées)",
} satisfies Traduccion<typeof es>;
