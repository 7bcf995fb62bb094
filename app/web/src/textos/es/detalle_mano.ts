export default {
  ver: "Ver detalle",
  titulo: "Detalle de la mano",
  folds: "Folds: {n}",
  jugadores: "{n} jugadores",
  jugador: "Jugador",
  stack: "Stack",
  manos: "Manos",
  manosAyuda: "Manos del jugador en tu base de datos, de cash y de torneos (con su VPIP/PFR)",
  tu: "tú",
  showdown: "Showdown",
  anonimo: "Anónimo",
  asiento: "Asiento {n}",
};
