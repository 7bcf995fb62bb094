import type { Traduccion } from "../tipos";
import type es from "../es/letra";

export default {
  F: "Фолд",
  X: "Чек",
  C: "Колл",
  B: "Бет",
  R: "Рейз",
  allIn: "олл-ин",
} satisfies Traduccion<typeof es>;
