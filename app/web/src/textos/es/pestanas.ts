export default {
  titulo: "Vistas",
  informe: "Estadísticas",
  matriz: "Rango preflop",
  grafica: "Gráfica",
  manos: "Manos",
  spots: "Spots",
  perfil: "Perfil",
};
