import type { Traduccion } from "../tipos";
import type es from "../es/cuenta";

export default {
  entrar: "Войти",
  salir: "Выйти",
  sinConexion: "Нет связи: сохранённый аккаунт",
  foto: "Фото аккаунта",
  esperando: "Ожидание браузера…",
  sinNavegador: "Не удалось открыть браузер. Чтобы войти, откройте в нём этот адрес:",
  direccion: "Адрес для входа",
  copiar: "Копировать",
  copiada: "Адрес скопирован.",
  copiaError: "Не удалось скопировать: выделите адрес и скопируйте его вручную.",
} satisfies Traduccion<typeof es>;
