export default {
  carta_alta: "Carta alta",
  pareja: "Pareja",
  doble_pareja: "Doble pareja",
  trio: "Trío",
  escalera: "Escalera",
  color: "Color",
  full: "Full",
  poker: "Póker",
  escalera_color: "Escalera de color",
};
