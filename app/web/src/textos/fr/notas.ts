import type es from "../es/notas";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Notes sur {jugador}",
  plantillas: "Notes rapides",
  "plantilla.tilt": "Part en tilt après une perte",
  "plantilla.pagaMucho": "Paie trop",
  "plantilla.farolRiver": "Bluffe à la river",
  "plantilla.tight": "Très serré",
  "plantilla.sobreapuesta": "Surmise pour la valeur",
  "plantilla.limpa": "Limpe beaucoup",
  "plantilla.slowplay": "Joue lentement ses grosses mains",
  "plantilla.noFolda": "Ne se couche pas face à un 3-bet",
  placeholder: "Écrivez la note…",
  texto: "Texte de la note",
  estadistica: "Sujet",
  sinEstadistica: "Général",
  conMano: "Avec un lien vers cette main",
  anadir: "Ajouter la note",
  guardar: "Enregistrer les modifications",
  ninguna: "Aucune note sur ce joueur pour l’instant.",
  verMano: "Voir la main",
  cambiar: "Modifier",
  borrar: "Supprimer",
  error: "Impossible d’enregistrer : {detalle}",
  ver: "Notes sur {jugador} ({n})",
  nueva: "Ajouter une note sur {jugador}",
  anadirDesdeMano: "Ajouter cette main aux notes sur {jugador}",
  guardarPlantilla: "+ Enregistrer comme note rapide",
  guardarPlantillaAyuda:
    "Enregistre le texte écrit (jusqu’à {max} caractères) comme note rapide pour l’utiliser dans d’autres notes et dans le HUD.",
  quitarPlantilla: "Retirer la note rapide «{texto}»",
} satisfies Traduccion<typeof es>;
