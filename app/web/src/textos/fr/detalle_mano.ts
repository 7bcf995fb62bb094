import type es from "../es/detalle_mano";
import type { Traduccion } from "../tipos";

export default {
  ver: "Voir le détail",
  titulo: "Détail de la main",
  folds: "Folds : {n}",
  jugadores: "{n} joueurs",
  jugador: "Joueur",
  stack: "Tapis",
  manos: "Mains",
  manosAyuda: "Mains du joueur dans ta base de données, cash et tournois (avec son VPIP/PFR)",
  tu: "toi",
  showdown: "Abattage",
  anonimo: "Anonyme",
  asiento: "Siège {n}",
} satisfies Traduccion<typeof es>;
