import type { Traduccion } from "../tipos";
import type es from "../es/categoria";

export default {
  preflop: "Preflop",
  tresBet: "3-Bet and more",
  robo: "Blind steal",
  flop: "Flop",
  turn: "Turn",
  river: "River",
  showdown: "Showdown",
  otras: "Others",
  resultado: "Result",
} satisfies Traduccion<typeof es>;
