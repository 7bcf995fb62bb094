export default {
  titulo: "Modo: cash o torneos",
  cash: "Cash",
  torneo: "Torneos",
  "cash.ayuda": "Manos de cash: importes en dinero y resultados por ciegas grandes",
  "torneo.ayuda": "Manos de torneos: importes en fichas, informes y resultados de cada torneo",
  "cash.sinManos": "Aún no tienes manos de cash",
  "cash.sinManosTexto":
    "Importa la carpeta de historiales de tus mesas de cash para ver aquí sus estadísticas, o pasa al modo torneos.",
  "torneo.sinManos": "Aún no tienes manos de torneos",
  "torneo.sinManosTexto":
    "Importa la carpeta de historiales de tus torneos para ver aquí sus estadísticas, o pasa al modo cash.",
  "irA.cash": "Ir al modo cash",
  "irA.torneo": "Ir al modo torneos",
  "cash.informes":
    "Los informes personalizados son de torneos por ahora. Los de cash llegarán en una próxima versión.",
};
