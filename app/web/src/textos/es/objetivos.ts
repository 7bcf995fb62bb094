export default {
  subir: "Subir",
  bajar: "Bajar",
};
