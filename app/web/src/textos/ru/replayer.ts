import type es from "../es/replayer";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Реплеер",
  noExiste: "Этой раздачи больше нет в базе данных.",
  cargando: "Загрузка раздачи…",
  ciegas: "блайнды {sb}/{bb}",
  ante: "анте {ante}",
  bote: "банк {bote}",
  allIn: "олл-ин",
  resultado: "Результат",
  "calle.preflop": "Префлоп",
  "calle.flop": "Флоп",
  "calle.turn": "Тёрн",
  "calle.river": "Ривер",
  "accion.ante": "ставит анте {cantidad}",
  "accion.sb": "ставит малый блайнд {cantidad}",
  "accion.bb": "ставит большой блайнд {cantidad}",
  "accion.fold": "фолд",
  "accion.check": "чек",
  "accion.call": "колл {cantidad}",
  "accion.bet": "бет {cantidad}",
  "accion.raise": "рейз до {cantidad}",
  verBb: "Нажмите, чтобы видеть в больших блайндах (bb)",
  verFichas: "Нажмите, чтобы видеть в фишках",
} satisfies Traduccion<typeof es>;
