import type { Traduccion } from "../tipos";
import type es from "../es/cuenta";

export default {
  entrar: "Войти",
  salir: "Выйти",
  sinConexion: "Нет связи: сохранённый аккаунт",
  foto: "Фото аккаунта",
  esperando: "Ожидание браузера…",
} satisfies Traduccion<typeof es>;
