import type { Traduccion } from "../tipos";
import type es from "../es/categoria";

export default {
  preflop: "Préflop",
  tresBet: "3-Bet et plus",
  robo: "Vol des blindes",
  flop: "Flop",
  turn: "Turn",
  river: "River",
  showdown: "Showdown",
  otras: "Autres",
  resultado: "Résultat",
} satisfies Traduccion<typeof es>;
