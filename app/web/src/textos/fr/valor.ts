import type { Traduccion } from "../tipos";
import type es from "../es/valor";

export default {
  trash: "Trash",
  kq_kj_qj: "KQ, KJ, QJ",
  ace_high: "Hauteur As",
  overcards: "Overcards AK-J",
  gutshot: "Gutshot",
  draw: "Tirage",
  low_pockets: "Petite paire servie",
  low_pair: "Petite paire",
  middle_pair: "Paire moyenne",
  tpwk: "TPWK",
  tpgk: "TPGK",
  overpair: "Overpair",
  set: "Brelan servi",
  two_pair_plus: "Deux paires+",
  vacio: "Aucune donnée",
  draw_pair: "Tirage + paire",
} satisfies Traduccion<typeof es>;
