import type es from "../es/jugada";
import type { Traduccion } from "../tipos";

export default {
  carta_alta: "Старшая карта",
  pareja: "Пара",
  doble_pareja: "Две пары",
  trio: "Сет",
  escalera: "Стрит",
  color: "Флеш",
  full: "Фулл-хаус",
  poker: "Каре",
  escalera_color: "Стрит-флеш",
} satisfies Traduccion<typeof es>;
