export default {
  titulo: "Lo que llevan",
  veces: "Veces",
  vistas: "Con cartas vistas",
  bb100: "bb/100",
  showdown: "Showdown",
  valor: "Valor de la mano",
  rango: "Rango",
  sinCartas: "Sin cartas vistas",
};
