export default {
  F: "Fold",
  X: "Check",
  C: "Call",
  B: "Bet",
  R: "Raise",
  allIn: "all-in",
};
