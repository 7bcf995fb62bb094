export default {
  titulo: "Bienvenido a Talvex Tracker",
  texto:
    "Importa la carpeta con tus historiales de manos o la exportación de PokerTracker 4 y verás tus estadísticas por posición, lo que juegas con cada mano en la matriz, la gráfica de ganancias y la lista de manos.",
  privacidad: "Tus manos se quedan en tu ordenador: no se suben a ningún servidor.",
  reiniciada:
    "Esta versión guarda más datos de cada mano, así que la base de datos se ha vaciado. Vuelve a importar tus historiales.",
};
