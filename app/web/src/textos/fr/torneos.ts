import type { Traduccion } from "../tipos";
import type es from "../es/torneos";

export default {
  soloJugador: "Les résultats de tournoi sont ceux d'un joueur : choisissez « Vous » ou « Autre joueur ».",
} satisfies Traduccion<typeof es>;
