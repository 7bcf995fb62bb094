import type { Traduccion } from "../tipos";
import type es from "../es/comun";

export default {
  sinManos: "Нет раздач под этот фильтр",
  cerrar: "Закрыть",
  cancelar: "Отмена",
  borrarConfirmar: "Удалить?",
} satisfies Traduccion<typeof es>;
