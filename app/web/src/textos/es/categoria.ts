export default {
  preflop: "Preflop",
  tresBet: "3-Bet y más",
  robo: "Robo de ciegas",
  flop: "Flop",
  turn: "Turn",
  river: "River",
  showdown: "Showdown",
  otras: "Otras",
  resultado: "Resultado",
};
