import type { Traduccion } from "../tipos";
import type es from "../es/comparar";

export default {
  fijado: "Épinglé",
  abrir: "Comparer avec un set de Talvex Sendero",
  ocultar: "Masquer la comparaison",
  titulo: "Ta range face à ton set",
  ayuda:
    "Compare ta façon de jouer chaque main avec une table de tes sets de Talvex Sendero. Le jeu réel vient du filtre actuel : choisis d’abord le spot (p. ex. position BTN et la statistique RFI).",
  set: "Set",
  tabla: "Table",
  estadistica: "Statistique",
  cuentaComo: "Légendes du set qui comptent comme « {estadistica} »",
  matriz: "Comparaison avec {tabla}",
  coincidencia: "Décisions conformes au set",
  juzgadas: "Mains avec échantillon",
  colores: "Couleurs",
  "estado.de_mas": "Tu le fais trop",
  "estado.de_menos": "Tu ne le fais pas assez",
  "estado.bien": "Comme le set",
  "estado.pocas": "Trop peu de mains pour juger",
  "estado.sin_datos": "Aucune main",
  "estado.no_llega": "N’arrive pas ici dans le set (N/A)",
  cifras: "Dans chaque case : ton % / celui du set.",
  real: "toi {real} % ({hechos} sur {n})",
  enSet: "set {set} %",
  fugas: "Plus grosses fuites",
  sinFugas: "Aucune main avec échantillon ne s’écarte du set. Bravo !",
  fugaDeMas: "{mano} : {real} % alors que le set dit {set} % ({n} mains)",
  fugaDeMenos: "{mano} : {real} % alors que le set dit {set} % ({n} mains)",
  practicar: "S’entraîner sur cette table dans Talvex Sendero",
  practicarAyuda: "Ouvre l’entraînement du site avec cette table choisie. Revois surtout les mains de la liste.",
  practicarFugas: "S’entraîner seulement sur les fuites",
  practicarFugasAyuda:
    "Ouvre l’entraînement du site avec cette table et seulement les mains que tu ne suis pas (mode focus : ne compte pas pour l’ELO)",
  fugasAbiertas: "Entraînement ouvert dans le navigateur avec {n} mains que tu ne suis pas.",
  fugasRecortadas:
    "Entraînement ouvert avec {n} mains : celles que tu as le plus jouées ; les {quitadas} autres restent dehors (160 au plus par entraînement).",
  fueraSet: "Voir les mains qui ne suivent pas le set",
  fueraSetAyuda:
    "Met le filtre « Ne suit pas mon set » et ouvre la liste des mains : seulement les mains où ta décision sort de cette table (de là, le replayer)",
  planNote: "Plan d’étude → Cuaderno",
  planNoteAyuda: "Envoie à Talvex Cuaderno un plan d’étude avec ces fuites et les liens pour les travailler (dossier Estudio)",
  copia: "Hors ligne : la dernière copie enregistrée du set est utilisée.",
  sinConexion: "Impossible de joindre Talvex et aucune copie de ce set n’est enregistrée.",
  error: "Le set n’a pas pu être chargé : {detalle}",
  soloShowdown: "Des adversaires on ne voit que les mains qui vont au showdown : la comparaison est indicative.",
} satisfies Traduccion<typeof es>;
