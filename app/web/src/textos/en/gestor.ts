import type { Traduccion } from "../tipos";
import type es from "../es/gestor";

export default {
  titulo: "Saved filters",
  vacio: "No saved filters yet. Build one in the bar and press “Save as…”, or import a file.",
  nombre: "Filter name",
  esElActual: "This is the current filter",
  aplicar: "Apply",
  renombrar: "Rename",
  guardarNombre: "Save",
  cancelar: "Cancel",
  usarActual: "Use the current filter",
  usarActualAyuda: "Replaces this saved filter's conditions with those of the filter you have on now",
  sustituido: "“{nombre}” now has the current filter's conditions.",
  eliminar: "Delete",
  confirmarBorrar: "Delete the filter “{nombre}”?",
  nombreRepetido: "There is already a filter with that name.",
  nombreVacio: "Type a name.",
} satisfies Traduccion<typeof es>;
