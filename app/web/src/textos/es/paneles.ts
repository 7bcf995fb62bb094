export default {
  fijar: "Fijar",
  fijarAyuda:
    "Deja este filtro como panel a la izquierda y sigues en el siguiente: la cadena se ve entera (hasta {max} paneles).",
  soltarTodos: "Soltar todos",
  soltarTodosAyuda: "Quita todos los paneles fijados",
  volver: "Seguir desde aquí",
  volverAyuda: "Este filtro pasa a ser el actual (se quitan este panel y los de su derecha)",
  quitar: "Quitar este panel",
  actual: "Actual",
};
