export default {
  mixtoAllin: "All-in",
  mixtoNoLoHace: "No lo hace",
};
