export default {
  titulo: "Notificaciones de Talvex",
  sinLeer: "Notificaciones de Talvex: {n} sin leer",
  vacio: "No tienes notificaciones de los últimos 7 días.",
  verCuenta: "Abrir tu cuenta en la web",
};
