import type { Traduccion } from "../tipos";
import type es from "../es/comun";

export default {
  sinManos: "Aucune main ne correspond à ce filtre",
  cerrar: "Fermer",
  cancelar: "Annuler",
  borrarConfirmar: "Supprimer ?",
} satisfies Traduccion<typeof es>;
