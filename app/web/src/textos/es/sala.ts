export default {
  ipoker: "iPoker",
  pokerstars: "PokerStars",
  winamax: "Winamax",
};
