import type { Traduccion } from "../tipos";
import type es from "../es/llevan";

export default {
  titulo: "What they hold",
  veces: "Times",
  vistas: "With cards seen",
  bb100: "bb/100",
  showdown: "Showdown",
  valor: "Hand value",
  rango: "Range",
  sinCartas: "No cards seen",
} satisfies Traduccion<typeof es>;
