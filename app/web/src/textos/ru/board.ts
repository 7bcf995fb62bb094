import type { Traduccion } from "../tipos";
import type es from "../es/board";

export default {
  "palos.mono": "Одномастный",
  "palos.dos": "Две масти",
  "palos.arco": "Радуга",
  "palos.vacio": "Без флопа",
  "pareja.pareja": "Спаренный",
  "pareja.trio": "Трипс на борде",
  "pareja.no": "Без пары",
  "alta.bajo": "9 и ниже",
  "conexion.conectado": "Связанный",
  "conexion.seco": "Сухой",
  "conexion.vacio": "Без флопа",
  vacio: "Без флопа",
} satisfies Traduccion<typeof es>;
