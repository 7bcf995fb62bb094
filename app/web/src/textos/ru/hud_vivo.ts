import type es from "../es/hud_vivo";
import type { Traduccion } from "../tipos";

export default {
  titulo: "HUD в игре",
  bloqueado: "HUD в игре заблокирован, пока его не одобрят румы.",
  noDisponible: "HUD в игре работает только в Windows.",
  activar: "Показывать HUD поверх столов, пока я играю",
  mesas: "Столов с HUD сейчас: {n}",
  ayuda: "Показывает HUD поверх столов покерного клиента во время игры по правилам румов: без условий по позиции и стеку, не больше трёх цветов на статистику и без собственных статистик, смотрящих на карты.",
  botonAyuda: "Настройки HUD этого стола",
  menu: "HUD этого стола",
  ocultar: "Скрыть HUD за этим столом",
  mostrar: "Показать HUD за этим столом",
} satisfies Traduccion<typeof es>;
