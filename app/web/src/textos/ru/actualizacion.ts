import type { Traduccion } from "../tipos";
import type es from "../es/actualizacion";

export default {
  lista: "Версия {version} готова",
  reiniciar: "Перезапустить",
  instalando: "Установка…",
} satisfies Traduccion<typeof es>;
