import type { Traduccion } from "../tipos";
import type es from "../es/fuerza";

export default {
  escalera_color: "Straight flush",
  poker: "Quads",
  full: "Full house",
  color: "Flush",
  escalera: "Straight",
  set: "Set",
  trio: "Trips",
  dobles: "Two pair",
  overpair: "Overpair",
  top: "Top pair",
  media: "Middle pair",
  baja: "Bottom pair",
  nada: "Nothing",
  vacia: "No data (did not get there or cards hidden)",
} satisfies Traduccion<typeof es>;
