import type { Traduccion } from "../tipos";
import type es from "../es/valor";

export default {
  trash: "Мусор",
  kq_kj_qj: "KQ, KJ, QJ",
  ace_high: "Старший туз",
  overcards: "Оверкарты AK-J",
  gutshot: "Гатшот",
  draw: "Дро",
  low_pockets: "Малая карманная пара",
  low_pair: "Младшая пара",
  middle_pair: "Средняя пара",
  tpwk: "TPWK",
  tpgk: "TPGK",
  overpair: "Оверпара",
  set: "Сет",
  two_pair_plus: "Две пары+",
  vacio: "Нет данных",
  draw_pair: "Дро + пара",
} satisfies Traduccion<typeof es>;
