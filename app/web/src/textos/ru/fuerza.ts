import type { Traduccion } from "../tipos";
import type es from "../es/fuerza";

export default {
  escalera_color: "Стрит-флеш",
  poker: "Каре",
  full: "Фулл-хаус",
  color: "Флеш",
  escalera: "Стрит",
  set: "Сет",
  trio: "Трипс",
  dobles: "Две пары",
  overpair: "Оверпара",
  top: "Топ-пара",
  media: "Средняя пара",
  baja: "Нижняя пара",
  nada: "Ничего",
  vacia: "Нет данных (не дошёл или карты скрыты)",
} satisfies Traduccion<typeof es>;
