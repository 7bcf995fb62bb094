import type es from "../es/importar";
import type { Traduccion } from "../tipos";

export default {
  boton: "Импортировать папку",
  elegir: "Выберите папку с историями раздач или экспортом PT4",
  importando: "Импорт…",
  resultado: "Прочитано файлов: {archivos}; новых раздач: {nuevas}, уже были: {repetidas}.",
  errores: "С ошибками: {errores} (не импортированы)",
  torneos: "Новых турниров: {torneos}.",
  buscando: "Поиск историй раздач…",
  "fase.lectura": "Чтение файлов: {hechos} из {total}",
  "fase.calculo": "Расчёт раздач: {hechos} из {total}",
  "fase.guardado": "Сохранение раздач: {hechos} из {total}",
  "fallo.noExiste": "Папка «{ruta}» не найдена: возможно, её переместили или она на отключённом диске. Выберите папку с историями раздач кнопкой «Импортировать папку».",
  "fallo.noSeLee": "Не удаётся прочитать папку «{ruta}» ({motivo}). Проверьте, что у вас есть право её открыть, и импортируйте её снова.",
  "fallo.otro": "Не удалось импортировать папку «{ruta}»: {detalle}. Попробуйте ещё раз кнопкой «Импортировать папку».",
} satisfies Traduccion<typeof es>;
