export default {
  "calle.preflop": "Preflop",
  "calle.flop": "Flop",
  "calle.turn": "Turn",
  "calle.river": "River",
};
