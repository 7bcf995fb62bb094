import type { Traduccion } from "../tipos";
import type es from "../es/cabecera";

export default {
  jugador: "Player",
  enBase: "{manos} hands in the database",
  yo: "You ({nick})",
  otro: "Another player…",
  grupo: "Player group…",
  yoAlias: "You ({alias})",
  alias: "Alias: {alias}",
  gestionarAlias: "Manage aliases…",
  nick: "Player's nick",
  sinJugador: "No player in the database is called “{nick}”. Type the whole nick or pick one from the list.",
  sinHeroe: "The hands in this database don’t say which nick is yours: there is no hero to show. Choose whom to see under “Player”.",
  sinSujeto: "Type a player’s nick or choose whom to see under “Player”.",
  ev: "bb/100 EV",
  titulo: "Filter figures",
  hit: "Spot hands",
  oportunidades: "Opportunities",
  por1000: "Per 1,000 hands",
  por1000Ayuda: "Times this spot comes up per 1,000 of the player's hands: how much it weighs in his game.",
  apTotal: "Action Profit (bb)",
  apMano: "Action Profit (bb/hand)",
  difEv: "Difference from EV",
  difEvAyuda: "All-in EV net minus actual net: positive = the expected EV was above the net.",
  callProfit: "bb/hand calling",
  callProfitAyuda:
    "What you win on average each time you call ({call}) in the same situations instead of taking this action. Compare it with the spot's profit per hand.",
  leSuben: "Raised",
  respuestasAyuda: "What the opponents did right after your action (% of the spot's hands).",
  grupoGuardado: "Group: {grupo}",
} satisfies Traduccion<typeof es>;
