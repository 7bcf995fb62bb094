import type es from "../es/detalle_mano";
import type { Traduccion } from "../tipos";

export default {
  ver: "Подробнее",
  titulo: "Подробности раздачи",
  folds: "Фолды: {n}",
  jugadores: "Игроков: {n}",
  jugador: "Игрок",
  stack: "Стек",
  manos: "Раздачи",
  manosAyuda: "Раздачи игрока в вашей базе, кэш и турниры (с его VPIP/PFR)",
  tu: "вы",
  showdown: "Вскрытие",
  anonimo: "Анонимно",
  asiento: "Место {n}",
} satisfies Traduccion<typeof es>;
