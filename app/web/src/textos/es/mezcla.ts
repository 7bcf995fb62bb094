export default {
  titulo: "Mezcla de acciones por mano",
  leyenda: "Reparto de todo el rango",
  veces: "{n} veces",
  "veces.uno": "{n} vez",
  sinDatos: "No hay manos con las cartas conocidas en este spot.",
  ayuda: "{mano}: {veces} veces. {reparto}",
  "accion.R": "Raise",
  "accion.B": "Bet",
  "accion.C": "Call",
  "accion.X": "Check",
  "accion.F": "Fold",
};
