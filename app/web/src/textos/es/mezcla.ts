export default {
  titulo: "Mezcla de acciones",
  leyenda: "Qué hace con cada mano",
  veces: "{n} veces",
  sinDatos: "Sin datos",
  ayuda: "{mano}: {veces} veces. {reparto}",
  "accion.R": "Raise",
  "accion.B": "Bet",
  "accion.C": "Call",
  "accion.X": "Check",
  "accion.F": "Fold",
};
