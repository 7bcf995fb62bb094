import type { Traduccion } from "../tipos";
import type es from "../es/valor";

export default {
  trash: "Trash",
  kq_kj_qj: "KQ, KJ, QJ",
  ace_high: "Ace high",
  overcards: "Overcards AK-J",
  gutshot: "Gutshot",
  draw: "Draw",
  low_pockets: "Low pockets",
  low_pair: "Low pair",
  middle_pair: "Middle pair",
  tpwk: "TPWK",
  tpgk: "TPGK",
  overpair: "Overpair",
  set: "Set",
  two_pair_plus: "Two pairs+",
  vacio: "No data",
  draw_pair: "Draw + pair",
} satisfies Traduccion<typeof es>;
