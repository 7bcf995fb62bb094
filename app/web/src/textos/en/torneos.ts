import type { Traduccion } from "../tipos";
import type es from "../es/torneos";

export default {
  torneos: "Tournaments",
  torneo: "Tournament",
  coste: "Cost",
  premios: "Prizes",
  premio: "Prize",
  beneficio: "Profit",
  beneficioEv: "EV-adjusted profit",
  beneficioEvAyuda:
    "Cumulative profit tournament by tournament; the dashed line swaps what you won or lost in all-ins for what your equity was worth, at each chip's money value.",
  puestoMedio: "Average finish",
  puesto: "Finish",
  bote: "Prize pool",
  tipo: "Type",
  ultimos: "Last {n} tournaments",
  "ultimos.uno": "Last tournament",
  sinTorneos: "This player has no tournaments: import the folder with the tournament summaries (PT4's “Summary” files).",
  soloJugador: "Tournament results belong to one player: choose “You” or “Another player”.",
  "agrupar.buyin": "Buy-in",
  "agrupar.multiplicador": "Prize multiplier",
  "agrupar.dia": "Day",
  fichasTorneo: "Chips per tournament",
  fichasAyuda: "Chips won or lost on average in each tournament with imported hands.",
  chipev: "ChipEV",
  chipevAyuda: "Average chips per tournament adjusted to all-in equity: what you win without all-in luck.",
  chipevStack: "ChipEV per starting stack",
  chipevStackCorto: "ChipEV/stack",
  chipevStackAyuda:
    "Each tournament's ChipEV as a percentage of your stack in the first hand, on average. To make money it has to beat the rake per stack.",
  rakeStack: "Rake per stack",
  rakeStackCorto: "Rake/stack",
  rakeStackAyuda: "The fee as a percentage of the buy-in: what your ChipEV per stack has to beat for you to make money.",
  fichasParcial: "Chips and ChipEV of {n} of {total} tournaments: the others have no imported hands.",
} satisfies Traduccion<typeof es>;
