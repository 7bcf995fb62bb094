export default {
  todas: "Todas",
  vacia: "No hay manos marcadas con esto. Márcalas con el «＋» de la lista de manos, del detalle o del replayer.",
  exportar: "Exportar CSV",
  exportarAyuda: "Guarda en un archivo CSV las manos marcadas que se ven aquí (50.000 como máximo).",
  exportado: "Exportadas {n} manos.",
  "exportado.uno": "Exportada {n} mano.",
};
