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
} satisfies Traduccion<typeof es>;
