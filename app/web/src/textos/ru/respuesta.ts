import type { Traduccion } from "../tipos";
import type es from "../es/respuesta";

export default {
  ninguna: "Никто не действовал после",
  fold: "Все сбросили",
  check: "Чек",
  call: "Колл",
  bet: "Бет",
  raise: "Рейз",
} satisfies Traduccion<typeof es>;
