export default {
  boton: "Importar carpeta",
  elegir: "Elige la carpeta con tus historiales o la exportación de PT4",
  importando: "Importando…",
  resultado: "{archivos} archivos leídos: {nuevas} manos nuevas y {repetidas} que ya estaban.",
  errores: "{errores} con errores (no se han importado)",
  torneos: "Torneos nuevos: {torneos}.",
  buscando: "Buscando historiales…",
  "fase.lectura": "Leyendo archivos: {hechos} de {total}",
  "fase.calculo": "Calculando manos: {hechos} de {total}",
  "fase.guardado": "Guardando manos: {hechos} de {total}",
};
