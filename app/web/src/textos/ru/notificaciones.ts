import type { Traduccion } from "../tipos";
import type es from "../es/notificaciones";

export default {
  titulo: "Уведомления Talvex",
  sinLeer: "Уведомления Talvex: непрочитанных — {n}",
  vacio: "За последние 7 дней уведомлений нет.",
  verCuenta: "Открыть ваш аккаунт на сайте",
} satisfies Traduccion<typeof es>;
