export default {
  fijado: "Fijado",
};
