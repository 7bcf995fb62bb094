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
} satisfies Traduccion<typeof es>;
