export default {
  titulo: "Secciones",
  informes: "Informes",
  resumenes: "Resúmenes",
  torneos: "Torneos",
  jugadores: "Jugadores",
  configuracion: "Configuración",
  estadisticas: "Estadísticas",
  marcadas: "Manos marcadas",
  objetivos: "Objetivos",
};
