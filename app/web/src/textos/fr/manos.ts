import type es from "../es/manos";
import type { Traduccion } from "../tipos";

export default {
  pagina: "Page {pagina} sur {paginas}",
  leyenda: "Clic sur une main pour l'ouvrir dans le replayer ; clic droit pour plus. Les en-têtes trient.",
  fecha: "Date",
  posicion: "Pos.",
  cartas: "Cartes",
  board: "Board",
  linea: "Ligne",
  abrir: "Ouvrir dans le replayer",
  detalles: "Détails",
  leyendaDetalles: "F fold · X check · C call · B bet · R raise, en bb ; ' = tapis ; soulignées, les vôtres.",
  accionesPreflop: "Préflop",
  bote: "Pot (bb)",
  acciones: "Actions",
  ev: "EV (bb)",
  evIgual: "Aucun tapis à ajuster : l'EV est le résultat réel.",
  evAjustado: "Avec l'EV des tapis : {ev} (réel : {neto})",
  abrirVista: "Clic : résumé à côté · double clic ou Entrée : replayer · clic droit : plus",
  ciegas: "Blindes",
  ciegasAyuda: "Petite blinde / grosse blinde et, entre parenthèses, l'ante.",
  difEv: "Diff. EV",
  difEvAyuda: "EV en bb moins le résultat en bb : la chance des tapis de la main.",
} satisfies Traduccion<typeof es>;
