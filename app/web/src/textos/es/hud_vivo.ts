export default {
  titulo: "HUD en vivo",
  bloqueado: "El HUD en vivo está bloqueado hasta que lo validen las salas.",
  noDisponible: "El HUD en vivo solo funciona en Windows.",
  activar: "Enseñar el HUD sobre las mesas mientras juego",
  mesas: "Mesas con HUD ahora: {n}",
  ayuda: "Pone el HUD sobre las mesas del cliente de póker mientras juegas, con las normas de las salas: sin condiciones de posición ni de stack, tres colores como mucho por estadística y sin estadísticas propias que miren cartas.",
  botonAyuda: "Opciones del HUD de esta mesa",
  menu: "HUD de esta mesa",
  ocultar: "Ocultar el HUD en esta mesa",
  mostrar: "Enseñar el HUD en esta mesa",
};
