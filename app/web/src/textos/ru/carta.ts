import type es from "../es/carta";
import type { Traduccion } from "../tipos";

export default {
  nombre: "{valor}, {palo}",
  oculta: "Закрытая карта",
  "valor.A": "Туз",
  "valor.K": "Король",
  "valor.Q": "Дама",
  "valor.J": "Валет",
  "valor.T": "Десятка",
  "valor.9": "Девятка",
  "valor.8": "Восьмёрка",
  "valor.7": "Семёрка",
  "valor.6": "Шестёрка",
  "valor.5": "Пятёрка",
  "valor.4": "Четвёрка",
  "valor.3": "Тройка",
  "valor.2": "Двойка",
  "palo.c": "трефы",
  "palo.d": "бубны",
  "palo.h": "червы",
  "palo.s": "пики",
} satisfies Traduccion<typeof es>;
