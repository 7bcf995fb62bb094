import type { Traduccion } from "../tipos";
import type es from "../es/columnas";

export default {
  titulo: "Столбцы отчёта",
  elegidas: "Выбрано {n} из {total}",
  buscar: "Поиск статистики по названию или описанию…",
  todas: "Все",
  ninguna: "Ни одной",
  sinResultados: "Ни одна статистика не подходит под поиск.",
  porDefecto: "По умолчанию",
  aplicar: "Применить",
  disponibles: "Статистики",
  orden: "Столбцы по порядку",
  ordenAyuda: "Отметьте статистики слева, чтобы добавить их в конец; здесь ↑ ↓ меняют порядок, а × убирает.",
  subir: "Поднять {nombre}",
  bajar: "Опустить {nombre}",
  quitar: "Убрать {nombre}",
  ningunaElegida: "Столбцы не выбраны.",
} satisfies Traduccion<typeof es>;
