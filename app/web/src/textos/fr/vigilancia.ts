import type es from "../es/vigilancia";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Importation automatique",
  ayuda:
    "Tant que Talvex Tracker est ouvert, il vérifie ces dossiers toutes les quelques secondes et n’importe que les historiques nouveaux ou modifiés. Ajoutez le dossier où votre salle enregistre ses historiques et vous n’aurez plus à importer à la main.",
  ninguna: "Aucun dossier surveillé.",
  importados: "{n} fichiers importés",
  noExiste: "Dossier introuvable",
  quitar: "Retirer",
  quitarDe: "Ne plus surveiller {ruta}",
  anadir: "Ajouter un dossier",
  anadirPt4: "Ajouter le dossier des historiques lus par PT4",
  elegir: "Choisissez le dossier à importer automatiquement",
  revisar: "Vérifier maintenant",
  revisando: "Vérification…",
  ultima: "Dernière importation automatique : {hora}, {archivos} et {nuevas}.",
  error: "Impossible : {detalle}",
} satisfies Traduccion<typeof es>;
