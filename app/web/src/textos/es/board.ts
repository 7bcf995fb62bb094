export default {
  "palos.mono": "Monocolor",
  "palos.dos": "Dos palos",
  "palos.arco": "Arcoíris",
  "palos.vacio": "Sin flop",
  "pareja.pareja": "Emparejado",
  "pareja.trio": "Trío en el board",
  "pareja.no": "Sin pareja",
  "alta.bajo": "9 o menos",
  "conexion.conectado": "Conectado",
  "conexion.seco": "Seco",
  "conexion.vacio": "Sin flop",
  vacio: "Sin flop",
};
