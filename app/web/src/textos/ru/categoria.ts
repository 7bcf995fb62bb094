import type { Traduccion } from "../tipos";
import type es from "../es/categoria";

export default {
  preflop: "Префлоп",
  tresBet: "3-бет и выше",
  robo: "Кража блайндов",
  flop: "Флоп",
  turn: "Тёрн",
  river: "Ривер",
  showdown: "Шоудаун",
  otras: "Другие",
  resultado: "Результат",
} satisfies Traduccion<typeof es>;
