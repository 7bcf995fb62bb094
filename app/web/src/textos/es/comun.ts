export default {
  sinManos: "No hay manos con este filtro",
  cerrar: "Cerrar",
  cancelar: "Cancelar",
  borrarConfirmar: "¿Borrar?",
};
