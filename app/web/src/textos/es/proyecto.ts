export default {
  combo: "Combo (color + escalera)",
  color: "Proyecto de color",
  oesd: "Escalera abierta (OESD)",
  gutshot: "Gutshot",
  vacio: "Sin proyecto",
};
