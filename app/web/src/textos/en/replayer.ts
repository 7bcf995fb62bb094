import type es from "../es/replayer";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Replayer",
  noExiste: "This hand is no longer in the database.",
  cargando: "Loading the hand…",
  ciegas: "blinds {sb}/{bb}",
  ante: "ante {ante}",
  bote: "pot {bote}",
  allIn: "all-in",
  resultado: "Result",
  "calle.preflop": "Preflop",
  "calle.flop": "Flop",
  "calle.turn": "Turn",
  "calle.river": "River",
  "accion.ante": "posts the ante of {cantidad}",
  "accion.sb": "posts the small blind of {cantidad}",
  "accion.bb": "posts the big blind of {cantidad}",
  "accion.fold": "folds",
  "accion.check": "checks",
  "accion.call": "calls {cantidad}",
  "accion.bet": "bets {cantidad}",
  "accion.raise": "raises to {cantidad}",
  verBb: "Click to see it in big blinds (bb)",
  verFichas: "Click to see it in chips",
} satisfies Traduccion<typeof es>;
