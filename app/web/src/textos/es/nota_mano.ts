export default {
  titulo: "Nota de la mano",
  mostrar: "Mostrar la nota de la mano",
  ocultar: "Ocultar la nota de la mano",
  placeholder: "Lo que quieras recordar de esta mano: qué pensabas, qué revisar…",
  guardando: "Guardando…",
  guardada: "Guardada",
  conNota: "●",
  tiene: "Esta mano tiene nota",
  boton: "Nota",
  abrir: "Abrir la nota de esta mano en su ventana",
};
