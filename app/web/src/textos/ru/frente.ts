import type { Traduccion } from "../tipos";
import type es from "../es/frente";

export default {
  fold: "Все сбрасывают",
  call1: "Один соперник коллирует",
  call2: "Два соперника коллируют",
  call3: "Трое и больше коллируют",
  raise: "Получает рейз",
  call_raise: "Сквиз (один коллирует, другой рейзит)",
  check: "Чекают",
  bet: "Ему ставят",
  ninguno: "Никто не действует после",
} satisfies Traduccion<typeof es>;
