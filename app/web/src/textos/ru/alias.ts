import type { Traduccion } from "../tipos";
import type es from "../es/alias";

export default {
  cuentas: "Аккаунтов: {n}",
  editar: "Изменить псевдоним",
} satisfies Traduccion<typeof es>;
