import type { Traduccion } from "../tipos";
import type es from "../es/gestor";

export default {
  titulo: "Filtres enregistrés",
  vacio: "Aucun filtre enregistré pour l'instant. Composez-en un dans la barre et cliquez sur « Enregistrer sous… », ou importez un fichier.",
  nombre: "Nom du filtre",
  esElActual: "C'est le filtre actuel",
  aplicar: "Appliquer",
  renombrar: "Renommer",
  guardarNombre: "Enregistrer",
  cancelar: "Annuler",
  usarActual: "Utiliser le filtre actuel",
  usarActualAyuda: "Remplace les conditions de ce filtre enregistré par celles du filtre en cours",
  sustituido: "« {nombre} » a maintenant les conditions du filtre actuel.",
  eliminar: "Supprimer",
  confirmarBorrar: "Supprimer le filtre « {nombre} » ?",
  nombreRepetido: "Un filtre porte déjà ce nom.",
  nombreVacio: "Saisissez un nom.",
} satisfies Traduccion<typeof es>;
