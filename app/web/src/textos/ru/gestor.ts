import type { Traduccion } from "../tipos";
import type es from "../es/gestor";

export default {
  titulo: "Сохранённые фильтры",
  vacio: "Сохранённых фильтров пока нет. Соберите фильтр на панели и нажмите «Сохранить как…» или импортируйте файл.",
  nombre: "Название фильтра",
  esElActual: "Это текущий фильтр",
  aplicar: "Применить",
  renombrar: "Переименовать",
  guardarNombre: "Сохранить",
  cancelar: "Отмена",
  usarActual: "Взять текущий фильтр",
  usarActualAyuda: "Заменяет условия этого сохранённого фильтра условиями текущего фильтра",
  sustituido: "«{nombre}» теперь содержит условия текущего фильтра.",
  eliminar: "Удалить",
  confirmarBorrar: "Удалить фильтр «{nombre}»?",
  nombreRepetido: "Фильтр с таким названием уже есть.",
  nombreVacio: "Введите название.",
} satisfies Traduccion<typeof es>;
