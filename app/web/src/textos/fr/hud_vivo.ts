import type es from "../es/hud_vivo";
import type { Traduccion } from "../tipos";

export default {
  titulo: "HUD en direct",
  bloqueado: "Le HUD en direct est bloqué jusqu'à sa validation par les salles.",
  noDisponible: "Le HUD en direct ne fonctionne que sous Windows.",
  activar: "Afficher le HUD sur les tables pendant que je joue",
  mesas: "Tables avec HUD en ce moment : {n}",
  ayuda: "Place le HUD sur les tables du client de poker pendant que vous jouez, selon les règles des salles : pas de conditions de position ni de tapis, trois couleurs au plus par statistique et aucune statistique personnalisée qui regarde les cartes.",
  botonAyuda: "Options du HUD de cette table",
  menu: "HUD de cette table",
  ocultar: "Masquer le HUD sur cette table",
  mostrar: "Afficher le HUD sur cette table",
} satisfies Traduccion<typeof es>;
