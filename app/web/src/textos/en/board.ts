import type { Traduccion } from "../tipos";
import type es from "../es/board";

export default {
  "palos.mono": "Monotone",
  "palos.dos": "Two-tone",
  "palos.arco": "Rainbow",
  "palos.vacio": "No flop",
  "pareja.pareja": "Paired",
  "pareja.trio": "Trips on board",
  "pareja.no": "Unpaired",
  "alta.bajo": "9 or lower",
  "conexion.conectado": "Connected",
  "conexion.seco": "Dry",
  "conexion.vacio": "No flop",
  vacio: "No flop",
} satisfies Traduccion<typeof es>;
