export default {
  manos: "Manos",
};
