import type { Traduccion } from "../tipos";
import type es from "../es/paneles";

export default {
  fijar: "Закрепить",
  fijarAyuda: "Оставляет этот фильтр панелью слева, а вы продолжаете в следующем: видна вся цепочка (до {max} панелей).",
  soltarTodos: "Открепить все",
  soltarTodosAyuda: "Убирает все закреплённые панели",
  volver: "Продолжить отсюда",
  volverAyuda: "Этот фильтр становится текущим (эта панель и панели справа убираются)",
  quitar: "Убрать эту панель",
  actual: "Текущий",
} satisfies Traduccion<typeof es>;
