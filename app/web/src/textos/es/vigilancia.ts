export default {
  titulo: "Importación automática",
  ayuda:
    "Mientras Talvex Tracker está abierto revisa estas carpetas cada pocos segundos e importa solo los historiales nuevos o cambiados. Añade la carpeta donde tu sala guarda los historiales y no tendrás que importar a mano.",
  ninguna: "No hay carpetas vigiladas.",
  importados: "{n} archivos importados",
  noExiste: "No se encuentra la carpeta",
  quitar: "Quitar",
  quitarDe: "Dejar de vigilar {ruta}",
  anadir: "Añadir carpeta",
  anadirPt4: "Añadir la carpeta de historiales leídos de PT4",
  elegir: "Elige la carpeta que se importará sola",
  revisar: "Revisar ahora",
  revisando: "Revisando…",
  ultima: "Última importación automática: {hora}, {archivos} y {nuevas}.",
  error: "No se ha podido: {detalle}",
};
