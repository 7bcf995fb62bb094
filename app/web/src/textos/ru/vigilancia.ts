import type es from "../es/vigilancia";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Автоматический импорт",
  ayuda:
    "Пока Talvex Tracker открыт, он каждые несколько секунд проверяет эти папки и импортирует только новые или изменённые истории раздач. Добавьте папку, куда рум сохраняет истории, и импортировать вручную не придётся.",
  ninguna: "Нет отслеживаемых папок.",
  importados: "Импортировано файлов: {n}",
  noExiste: "Папка не найдена",
  quitar: "Убрать",
  quitarDe: "Перестать следить за {ruta}",
  anadir: "Добавить папку",
  anadirPt4: "Добавить папку обработанных историй PT4",
  elegir: "Выберите папку для автоматического импорта",
  revisar: "Проверить сейчас",
  revisando: "Проверка…",
  ultima: "Последний автоматический импорт: {hora}, {archivos}, {nuevas}.",
  error: "Не удалось: {detalle}",
} satisfies Traduccion<typeof es>;
