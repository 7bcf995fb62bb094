import type { Traduccion } from "../tipos";
import type es from "../es/modo";

export default {
  titulo: "Mode: cash or tournaments",
  cash: "Cash",
  torneo: "Tournaments",
  "cash.ayuda": "Cash hands: amounts in money and results in big blinds",
  "torneo.ayuda": "Tournament hands: amounts in chips, reports and results of each tournament",
  "cash.sinManos": "You have no cash hands yet",
  "cash.sinManosTexto":
    "Import the history folder of your cash tables to see their statistics here, or switch to tournament mode.",
  "torneo.sinManos": "You have no tournament hands yet",
  "torneo.sinManosTexto":
    "Import the history folder of your tournaments to see their statistics here, or switch to cash mode.",
  "irA.cash": "Go to cash mode",
  "irA.torneo": "Go to tournament mode",
  "cash.informes": "Custom reports are for tournaments for now. Cash reports will come in a future version.",
} satisfies Traduccion<typeof es>;
