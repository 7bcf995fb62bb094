import type es from "../es/manos";
import type { Traduccion } from "../tipos";

export default {
  pagina: "Page {pagina} of {paginas}",
  leyenda: "Click a hand to open it in the replayer; right-click for more. Headers sort.",
  fecha: "Date",
  posicion: "Pos.",
  cartas: "Cards",
  board: "Board",
  linea: "Line",
  abrir: "Open in the replayer",
  detalles: "Details",
  leyendaDetalles: "F fold · X check · C call · B bet · R raise, in bb; ' = all-in; underlined, yours.",
  accionesPreflop: "Preflop",
  bote: "Pot (bb)",
  acciones: "Actions",
  ev: "EV (bb)",
  evIgual: "No all-in to adjust: EV is the real result.",
  evAjustado: "With all-in EV: {ev} (real: {neto})",
  abrirVista: "Click: summary beside · double click or Enter: replayer · right-click: more",
  ciegas: "Blinds",
  ciegasAyuda: "Small blind / big blind and, in parentheses, the ante.",
  difEv: "EV diff.",
  difEvAyuda: "EV in bb minus the result in bb: the hand's all-in luck.",
} satisfies Traduccion<typeof es>;
