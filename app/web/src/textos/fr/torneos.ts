import type { Traduccion } from "../tipos";
import type es from "../es/torneos";

export default {
  torneos: "Tournois",
  torneo: "Tournoi",
  coste: "Coût",
  premios: "Gains",
  premio: "Gain",
  beneficio: "Bénéfice",
  beneficioEv: "Bénéfice ajusté à l’EV",
  beneficioEvAyuda:
    "Bénéfice cumulé tournoi après tournoi ; la ligne pointillée remplace ce que vous avez gagné ou perdu dans les all-in par ce que valait votre équité, à la valeur en argent de chaque jeton.",
  puestoMedio: "Place moyenne",
  puesto: "Place",
  bote: "Prize pool",
  tipo: "Type",
  ultimos: "{n} derniers tournois",
  "ultimos.uno": "Dernier tournoi",
  sinTorneos: "Ce joueur n’a aucun tournoi : importez le dossier des résumés de tournoi (les « Summary » de PT4).",
  soloJugador: "Les résultats de tournoi sont ceux d’un joueur : choisissez « Vous » ou « Autre joueur ».",
  "agrupar.buyin": "Buy-in",
  "agrupar.multiplicador": "Multiplicateur du prize pool",
  "agrupar.dia": "Jour",
  fichasTorneo: "Jetons par tournoi",
  fichasAyuda: "Jetons gagnés ou perdus en moyenne dans chaque tournoi avec des mains importées.",
  chipev: "ChipEV",
  chipevAyuda: "Jetons moyens par tournoi ajustés à l’équité des all-in : ce que vous gagnez sans la chance des all-in.",
  chipevStack: "ChipEV par tapis de départ",
  chipevStackCorto: "ChipEV/tapis",
  chipevStackAyuda:
    "Le ChipEV de chaque tournoi en pourcentage de votre tapis à la première main, en moyenne. Pour gagner de l’argent, il doit dépasser le rake par tapis.",
  rakeStack: "Rake par tapis",
  rakeStackCorto: "Rake/tapis",
  rakeStackAyuda: "La commission en pourcentage du buy-in : ce que votre ChipEV par tapis doit dépasser pour gagner de l’argent.",
  fichasParcial: "Jetons et ChipEV de {n} tournois sur {total} : les autres n’ont pas de mains importées.",
} satisfies Traduccion<typeof es>;
