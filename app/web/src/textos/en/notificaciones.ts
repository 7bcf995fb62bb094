import type { Traduccion } from "../tipos";
import type es from "../es/notificaciones";

export default {
  titulo: "Talvex notifications",
  sinLeer: "Talvex notifications: {n} unread",
  vacio: "You have no notifications from the last 7 days.",
  verCuenta: "Open your account on the web",
} satisfies Traduccion<typeof es>;
