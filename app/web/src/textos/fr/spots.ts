import type { Traduccion } from "../tipos";
import type es from "../es/spots";

export default {
  pista: "Ce qu’il a fait ensuite dans ces mains. Bénéfice par action : ce qu’il prend du pot moins ce qu’il y met depuis cette décision, en bb (un fold vaut 0). L’entonnoir ajoute la ligne et ce spot au filtre ; le nom ouvre son détail.",
  spot: "Spot",
  oportunidades: "Occasions",
  bbHecho: "bb s’il le fait",
  bbNo: "bb s’il ne le fait pas",
  diferencia: "Différence",
  nota: "En gris, les spots avec moins de {minimo} occasions : le bénéfice n’est pas encore fiable. Cliquez sur un bénéfice pour voir ces mains.",
  frecuencia: "Pour 1 000 mains",
  frecuenciaAyuda: "Fois où il le fait pour 1 000 mains : le poids de ce spot dans votre jeu.",
  dispersion: "Dispersion (bb)",
  dispersionAyuda: "Écart type du bénéfice par action quand il le fait : plus il est grand, plus il faut d’échantillon pour se fier à la moyenne.",
  ganado: "Gagné (bb)",
  difEv: "Diff. EV (bb)",
  encadenar: "Filtrer les mains où il a fait {spot}",
} satisfies Traduccion<typeof es>;
