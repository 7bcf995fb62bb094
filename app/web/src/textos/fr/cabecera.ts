import type { Traduccion } from "../tipos";
import type es from "../es/cabecera";

export default {
  jugador: "Joueur",
  enBase: "{manos} mains dans la base",
  yo: "Vous ({nick})",
  otro: "Autre joueur…",
  grupo: "Groupe de joueurs…",
  yoAlias: "Vous ({alias})",
  alias: "Alias : {alias}",
  gestionarAlias: "Gérer les alias…",
  nick: "Pseudo du joueur",
  sinJugador: "Aucun joueur de la base ne s’appelle « {nick} ». Tapez le pseudo complet ou choisissez-en un dans la liste.",
  sinHeroe: "Les mains de cette base ne disent pas quel pseudo est le vôtre : il n’y a pas de héros à montrer. Choisissez qui voir dans « Joueur ».",
  sinSujeto: "Tapez le pseudo d’un joueur ou choisissez qui voir dans « Joueur ».",
  ev: "bb/100 EV",
  titulo: "Chiffres du filtre",
  hit: "Mains du spot",
  oportunidades: "Occasions",
  por1000: "Pour 1 000 mains",
  por1000Ayuda: "Nombre de fois que ce spot se présente pour 1 000 mains du joueur : son poids dans son jeu.",
  apTotal: "Action Profit (bb)",
  apMano: "Action Profit (bb/main)",
  difEv: "Écart avec l'EV",
  difEvAyuda: "Net avec EV à tapis moins net réel : positif = l'EV attendue était supérieure au net.",
  callProfit: "bb/main en payant",
  callProfitAyuda:
    "Ce que vous gagnez en moyenne chaque fois que vous payez ({call}) dans les mêmes situations au lieu de faire cette action. Comparez-le au bénéfice par main du spot.",
  leSuben: "Relancé",
  respuestasAyuda: "Ce qu'ont fait les adversaires juste après votre action (% des mains du spot).",
  grupoGuardado: "Groupe : {grupo}",
} satisfies Traduccion<typeof es>;
