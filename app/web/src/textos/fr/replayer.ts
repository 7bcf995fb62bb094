import type es from "../es/replayer";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Replayer",
  noExiste: "Cette main n'est plus dans la base de données.",
  cargando: "Chargement de la main…",
  ciegas: "blindes {sb}/{bb}",
  ante: "ante {ante}",
  bote: "pot {bote}",
  allIn: "tapis",
  resultado: "Résultat",
  "calle.preflop": "Préflop",
  "calle.flop": "Flop",
  "calle.turn": "Turn",
  "calle.river": "River",
  "accion.ante": "paie l'ante de {cantidad}",
  "accion.sb": "paie la petite blinde de {cantidad}",
  "accion.bb": "paie la grosse blinde de {cantidad}",
  "accion.fold": "se couche",
  "accion.check": "check",
  "accion.call": "suit {cantidad}",
  "accion.bet": "mise {cantidad}",
  "accion.raise": "relance à {cantidad}",
  verBb: "Clique pour le voir en grosses blindes (bb)",
  verFichas: "Clique pour le voir en jetons",
} satisfies Traduccion<typeof es>;
