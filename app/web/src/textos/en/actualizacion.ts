import type { Traduccion } from "../tipos";
import type es from "../es/actualizacion";

export default {
  lista: "Version {version} ready",
  reiniciar: "Restart",
  instalando: "Installing…",
} satisfies Traduccion<typeof es>;
