import type { Traduccion } from "../tipos";
import type es from "../es/alias";

export default {
  cuentas: "{n} accounts",
  editar: "Edit the alias",
} satisfies Traduccion<typeof es>;
