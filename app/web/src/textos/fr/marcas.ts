import type es from "../es/marcas";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Mains marquées",
  ayuda:
    "Les étiquettes marquent des mains à revoir : ajoutez-les avec le « ＋ » de la liste des mains, du détail ou du replayer, et filtrez-les dans « Marques » ou dans « Mains marquées ».",
  etiqueta: "Marques",
  soloMarcadas: "Seulement les marquées",
  filtroN: "Marquées ({n})",
  marcar: "Marquer",
  ninguna: "Aucune étiquette : créez-les dans Configuration.",
  gestionar: "Les étiquettes se modifient dans Configuration.",
  columna: "Marques",
  columnaAyuda: "Étiquettes et note de la main",
  color: "Couleur de « {nombre} »",
  colorNueva: "Couleur de la nouvelle étiquette",
  nombre: "Nom de l’étiquette",
  manos: "{n} mains",
  "manos.uno": "{n} main",
  borrar: "Supprimer « {nombre} »",
  borrarPregunta:
    "Supprimer l’étiquette « {nombre} » ? Elle sera retirée de ses {n} mains (les mains ne sont pas supprimées).",
  nueva: "Nouvelle étiquette",
  crear: "Créer",
  error: "Enregistrement impossible (nom en double ou vide ?) : {detalle}",
} satisfies Traduccion<typeof es>;
