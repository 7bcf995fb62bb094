export default {
  titulo: "Marcadores de jugadores",
  ayuda:
    "Un marcador es un punto de color junto al nombre del jugador que manda sobre la clasificación automática. Ponlo desde el punto de cualquier jugador; aquí eliges sus nombres, colores y si cuenta como regular o como fish.",
  color: "Color de «{nombre}»",
  colorNuevo: "Color del marcador nuevo",
  nombre: "Nombre del marcador",
  cuentaComo: "«{nombre}» cuenta como",
  cuentaComoNuevo: "El marcador nuevo cuenta como",
  jugadores: "{n} jugadores",
  "jugadores.uno": "{n} jugador",
  borrar: "Borrar «{nombre}»",
  borrarPregunta: "¿Borrar el marcador «{nombre}»? Se quitará a sus {n} jugadores, que volverán al criterio automático.",
  nuevo: "Nuevo marcador",
  crear: "Crear",
  error: "No se ha podido guardar (¿nombre repetido o vacío?): {detalle}",
};
