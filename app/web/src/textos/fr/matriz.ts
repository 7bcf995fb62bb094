import type { Traduccion } from "../tipos";
import type es from "../es/matriz";

export default {
  titulo: "Matrice des mains",
  metrica: "Voir",
  pista: "Cliquez sur une main pour filtrer par elle.",
  ayuda: "{mano} : {manos} mains, {bb100} bb/100",
  sinManos: "{mano} : aucune main",
  soloShowdown: "Des adversaires on ne connaît que les mains montrées : la matrice ne montre que des mains allées au showdown (souvent les plus fortes).",
  beneficio: "bb/action (bénéfice)",
  editor: "Éditeur",
  calcAyuda: "Ouvre la range dans la calculatrice web : le % de la statistique affichée dans chaque main.",
  editorAyuda: "Envoie la range à l’éditeur de ranges web : le % de la statistique affichée dans chaque main.",
  elegirEstadistica: "Choisissez une statistique dans « Voir » pour utiliser son % comme range",
  calcAbierta: "Range ouverte dans Talvex Balanza, dans le navigateur.",
  editorAbierto: "Range ouverte dans l’éditeur de Talvex Sendero : choisissez le tableau où la mettre.",
  rangoVacio: "Avec cette statistique aucune main n’est dans la range.",
  webError: "Impossible d’ouvrir la range sur le web.",
  quienYo: "Votre range",
  quienJugador: "Range de {jugador}",
  noteAyuda: "Envoie la range (le % de la statistique affichée dans chaque main) à l’application de notes.",
} satisfies Traduccion<typeof es>;
