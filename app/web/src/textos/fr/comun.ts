import type { Traduccion } from "../tipos";
import type es from "../es/comun";

export default {
  sinManos: "Aucune main ne correspond à ce filtre",
  cerrar: "Fermer",
  cancelar: "Annuler",
} satisfies Traduccion<typeof es>;
