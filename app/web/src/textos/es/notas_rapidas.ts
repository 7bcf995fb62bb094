export default {
  titulo: "Notas rápidas",
  ayuda:
    "Frases cortas que se añaden a una nota de jugador con un clic y que puedes poner a un jugador desde el HUD.",
  texto: "Texto de la nota rápida {n}",
  subir: "Subir «{texto}»",
  bajar: "Bajar «{texto}»",
  ninguna: "No hay notas rápidas.",
  nueva: "Nota rápida nueva…",
  crear: "Crear",
  cuantas: "{n} de {max}",
  repetida: "Ya hay una nota rápida con ese texto.",
  vacia: "La nota rápida no puede quedar vacía.",
  llena: "Como mucho {max} notas rápidas.",
};
