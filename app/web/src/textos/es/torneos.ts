export default {
  soloJugador: "Los resultados de torneos son de cada jugador: elige «Tú» u «Otro jugador».",
};
