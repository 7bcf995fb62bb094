import type { Traduccion } from "../tipos";
import type es from "../es/matriz";

export default {
  titulo: "Hand matrix",
  metrica: "Show",
  pista: "Click a hand to filter by it.",
  ayuda: "{mano}: {manos} hands, {bb100} bb/100",
  sinManos: "{mano}: no hands",
  soloShowdown: "Of the opponents only the hands they showed are known, so the matrix shows only hands that reached showdown (usually the strongest).",
  beneficio: "bb/action (profit)",
  editor: "Editor",
  calcAyuda: "Opens the range in the web calculator: the % of the statistic shown in each hand.",
  editorAyuda: "Takes the range to the web range editor: the % of the statistic shown in each hand.",
  elegirEstadistica: "Choose a statistic in “Show” to use its % as the range",
  calcAbierta: "Range opened in Talvex Balanza, in the browser.",
  editorAbierto: "Range opened in the Talvex Sendero editor: choose the table to put it in.",
  rangoVacio: "With this statistic no hand is in the range.",
  webError: "The range could not be opened on the web.",
  quienYo: "Your range",
  quienJugador: "{jugador}’s range",
  noteAyuda: "Sends the range (the % of the statistic shown in each hand) to the notes application.",
} satisfies Traduccion<typeof es>;
