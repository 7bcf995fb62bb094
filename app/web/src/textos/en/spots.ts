import type { Traduccion } from "../tipos";
import type es from "../es/spots";

export default {
  pista: "What he did afterwards in these hands. Action profit: what he takes from the pot minus what he puts in from that decision, in bb (a fold is worth 0). The funnel adds the row and that spot to the filter; the name opens its detail.",
  spot: "Spot",
  oportunidades: "Opportunities",
  bbHecho: "bb if he does it",
  bbNo: "bb if he does not",
  diferencia: "Difference",
  nota: "In grey, spots with fewer than {minimo} opportunities: the profit is not reliable yet. Click a profit to see those hands.",
  frecuencia: "Per 1,000 hands",
  frecuenciaAyuda: "Times he does it per 1,000 hands: how much this spot weighs in your game.",
  dispersion: "Spread (bb)",
  dispersionAyuda: "Standard deviation of the action profit when he does it: the larger, the more sample you need to trust the average.",
  ganado: "Won (bb)",
  difEv: "EV diff. (bb)",
  encadenar: "Filter the hands where he did {spot}",
} satisfies Traduccion<typeof es>;
