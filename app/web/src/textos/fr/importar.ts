import type es from "../es/importar";
import type { Traduccion } from "../tipos";

export default {
  boton: "Importer un dossier",
  elegir: "Choisissez le dossier de vos historiques ou l’export de PT4",
  importando: "Importation…",
  resultado: "{archivos} fichiers lus : {nuevas} nouvelles mains et {repetidas} déjà présentes.",
  errores: "{errores} avec erreurs (non importés)",
  torneos: "Nouveaux tournois : {torneos}.",
  buscando: "Recherche des historiques…",
  "fase.lectura": "Lecture des fichiers : {hechos} sur {total}",
  "fase.calculo": "Calcul des mains : {hechos} sur {total}",
  "fase.guardado": "Enregistrement des mains : {hechos} sur {total}",
  "fallo.noExiste": "Le dossier « {ruta} » est introuvable : il a peut-être été déplacé ou se trouve sur un disque déconnecté. Choisissez le dossier de vos historiques avec « Importer un dossier ».",
  "fallo.noSeLee": "Le dossier « {ruta} » ne peut pas être lu ({motivo}). Vérifiez que vous avez le droit de l’ouvrir et importez-le à nouveau.",
  "fallo.otro": "Le dossier « {ruta} » n’a pas pu être importé : {detalle}. Réessayez avec « Importer un dossier ».",
} satisfies Traduccion<typeof es>;
