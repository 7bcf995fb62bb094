import type { Traduccion } from "../tipos";
import type es from "../es/cuenta";

export default {
  entrar: "Sign in",
  salir: "Sign out",
  sinConexion: "Offline: saved account",
  foto: "Account photo",
  esperando: "Waiting for the browser…",
} satisfies Traduccion<typeof es>;
