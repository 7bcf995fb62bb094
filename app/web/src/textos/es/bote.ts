export default {
  limp: "Bote sin subidas",
  subido: "Bote subido",
  "3bet": "Bote de 3-bet",
  "4bet": "Bote de 4-bet o más",
};
