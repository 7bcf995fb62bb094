export default {
  vacio: "Sin apuesta",
  overbet: "Overbet",
  tramo: "{tramo} % bote",
};
