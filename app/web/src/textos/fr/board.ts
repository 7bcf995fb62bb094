import type { Traduccion } from "../tipos";
import type es from "../es/board";

export default {
  "palos.mono": "Monocolore",
  "palos.dos": "Deux couleurs",
  "palos.arco": "Arc-en-ciel",
  "palos.vacio": "Pas de flop",
  "pareja.pareja": "Pairé",
  "pareja.trio": "Brelan au board",
  "pareja.no": "Non pairé",
  "alta.bajo": "9 ou moins",
  "conexion.conectado": "Connecté",
  "conexion.seco": "Sec",
  "conexion.vacio": "Pas de flop",
  vacio: "Pas de flop",
} satisfies Traduccion<typeof es>;
