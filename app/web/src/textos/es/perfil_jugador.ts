export default {
  titulo: "Perfil de {jugador}",
  nota: "Con todas sus manos de la base, de cash y de torneos, sin los filtros de la app.",
  abrir: "Ver el perfil de {jugador}",
};
