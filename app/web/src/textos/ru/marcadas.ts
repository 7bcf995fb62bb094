import type es from "../es/marcadas";
import type { Traduccion } from "../tipos";

export default {
  todas: "Все",
  vacia: "Нет раздач с такой отметкой. Отмечайте их кнопкой «＋» в списке раздач, в деталях или в реплеере.",
  exportar: "Экспорт в CSV",
  exportarAyuda: "Сохраняет показанные здесь отмеченные раздачи в файл CSV (не более 50 000).",
  exportado: "Экспортировано раздач: {n}.",
  "exportado.uno": "Экспортировано раздач: {n}.",
} satisfies Traduccion<typeof es>;
