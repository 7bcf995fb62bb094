export default {
  ninguna: "Nadie actuó después",
  fold: "Fold de todos",
  check: "Check",
  call: "Call",
  bet: "Bet",
  raise: "Raise",
};
