import type es from "../es/marcadores";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Marqueurs de joueurs",
  ayuda:
    "Un marqueur est un point de couleur à côté du nom d’un joueur qui prime sur la classification automatique. Posez-le depuis le point de n’importe quel joueur ; ici vous choisissez les noms, les couleurs et si chacun compte comme régulier ou comme fish.",
  color: "Couleur de « {nombre} »",
  colorNuevo: "Couleur du nouveau marqueur",
  nombre: "Nom du marqueur",
  cuentaComo: "« {nombre} » compte comme",
  cuentaComoNuevo: "Le nouveau marqueur compte comme",
  jugadores: "{n} joueurs",
  "jugadores.uno": "{n} joueur",
  borrar: "Supprimer « {nombre} »",
  borrarPregunta:
    "Supprimer le marqueur « {nombre} » ? Il sera retiré de ses {n} joueurs, qui reviendront au critère automatique.",
  nuevo: "Nouveau marqueur",
  crear: "Créer",
  error: "Enregistrement impossible (nom en double ou vide ?) : {detalle}",
} satisfies Traduccion<typeof es>;
