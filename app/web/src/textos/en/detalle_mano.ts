import type es from "../es/detalle_mano";
import type { Traduccion } from "../tipos";

export default {
  ver: "View detail",
  titulo: "Hand detail",
  folds: "Folds: {n}",
  jugadores: "{n} players",
  jugador: "Player",
  stack: "Stack",
  manos: "Hands",
  manosAyuda: "The player's hands in your database, cash and tournament (with his VPIP/PFR)",
  tu: "you",
  showdown: "Showdown",
  anonimo: "Anonymous",
  asiento: "Seat {n}",
} satisfies Traduccion<typeof es>;
