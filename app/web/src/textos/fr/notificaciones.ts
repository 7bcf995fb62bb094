import type { Traduccion } from "../tipos";
import type es from "../es/notificaciones";

export default {
  titulo: "Notifications Talvex",
  sinLeer: "Notifications Talvex : {n} non lues",
  vacio: "Vous n’avez aucune notification des 7 derniers jours.",
  verCuenta: "Ouvrir votre compte sur le web",
} satisfies Traduccion<typeof es>;
