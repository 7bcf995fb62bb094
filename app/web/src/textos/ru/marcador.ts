import type es from "../es/marcador";
import type { Traduccion } from "../tipos";

export default {
  reg: "Регуляр",
  lag: "Агрессивный регуляр (LAG)",
  nit: "Нит (очень тайтовый)",
  fish: "Фиш",
  whale: "Кит (фиш, который много проигрывает)",
  maniaco: "Маньяк",
  quitar: "Снять маркер",
  automatico: "автоматически (Настройки)",
  cambiar: "Маркер игрока {jugador}: {actual}",
  gestionar: "Создаются и меняются в Настройки › Игроки",
} satisfies Traduccion<typeof es>;
