export default {
  pista:
    "Lo que hizo después en estas manos. Beneficio por acción: lo que se lleva del bote menos lo que pone desde esa decisión, en bb (un fold vale 0). El embudo añade la fila y ese spot al filtro; el nombre abre su detalle.",
  spot: "Spot",
  oportunidades: "Oportunidades",
  bbHecho: "bb si lo hace",
  bbNo: "bb si no lo hace",
  diferencia: "Diferencia",
  nota: "En gris, los spots con menos de {minimo} oportunidades: el beneficio aún no es fiable. Haz clic en un beneficio para ver esas manos.",
  frecuencia: "Cada 1.000 manos",
  frecuenciaAyuda: "Veces que lo hace por cada 1.000 manos: cuánto pesa este spot en tu juego.",
  dispersion: "Dispersión (bb)",
  dispersionAyuda:
    "Desviación típica del beneficio por acción cuando lo hace: cuanto mayor, más muestra hace falta para fiarse de la media.",
  ganado: "Ganado (bb)",
  difEv: "Dif. EV (bb)",
  encadenar: "Filtrar las manos en que hizo {spot}",
};
