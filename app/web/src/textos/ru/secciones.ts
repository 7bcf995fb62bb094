import type { Traduccion } from "../tipos";
import type es from "../es/secciones";

export default {
  titulo: "Разделы",
  informes: "Отчёты",
  resumenes: "Сводки",
  torneos: "Турниры",
  jugadores: "Игроки",
  configuracion: "Настройки",
  estadisticas: "Статистика",
  marcadas: "Отмеченные раздачи",
  objetivos: "Цели",
} satisfies Traduccion<typeof es>;
