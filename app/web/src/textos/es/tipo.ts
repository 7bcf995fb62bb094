export default {
  reg: "Regular",
  fish: "Fish",
  nuevo: "Sin clasificar (pocas manos)",
  heroe: "Tú",
};
