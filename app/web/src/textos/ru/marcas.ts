import type es from "../es/marcas";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Отмеченные раздачи",
  ayuda:
    "Метки отмечают раздачи, чтобы разобрать их позже: ставьте их кнопкой «＋» в списке раздач, в подробностях или в реплеере и фильтруйте по ним в «Метки» или в «Отмеченные раздачи».",
  etiqueta: "Метки",
  soloMarcadas: "Только отмеченные",
  filtroN: "Отмеченные ({n})",
  marcar: "Отметить",
  ninguna: "Меток нет: создайте их в Настройках.",
  gestionar: "Метки меняются в Настройках.",
  columna: "Метки",
  columnaAyuda: "Метки и заметка раздачи",
  color: "Цвет «{nombre}»",
  colorNueva: "Цвет новой метки",
  nombre: "Название метки",
  manos: "Раздач: {n}",
  "manos.uno": "Раздач: {n}",
  borrar: "Удалить «{nombre}»",
  borrarPregunta: "Удалить метку «{nombre}»? Она будет снята с {n} раздач (сами раздачи не удаляются).",
  nueva: "Новая метка",
  crear: "Создать",
  error: "Не удалось сохранить (имя повторяется или пустое?): {detalle}",
} satisfies Traduccion<typeof es>;
