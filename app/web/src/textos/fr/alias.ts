import type { Traduccion } from "../tipos";
import type es from "../es/alias";

export default {
  cuentas: "{n} comptes",
  editar: "Modifier l'alias",
} satisfies Traduccion<typeof es>;
