import type { Traduccion } from "../tipos";
import type es from "../es/actualizacion";

export default {
  lista: "Version {version} prête",
  reiniciar: "Redémarrer",
  instalando: "Installation…",
} satisfies Traduccion<typeof es>;
