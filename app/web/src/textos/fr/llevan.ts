import type { Traduccion } from "../tipos";
import type es from "../es/llevan";

export default {
  titulo: "Ce qu’ils ont",
  veces: "Fois",
  vistas: "Cartes vues",
  bb100: "bb/100",
  showdown: "Abattage",
  valor: "Valeur de la main",
  rango: "Range",
  sinCartas: "Aucune carte vue",
} satisfies Traduccion<typeof es>;
