import type { Traduccion } from "../tipos";
import type es from "../es/comun";

export default {
  sinManos: "No hands match this filter",
  cerrar: "Close",
  cancelar: "Cancel",
  borrarConfirmar: "Delete?",
} satisfies Traduccion<typeof es>;
