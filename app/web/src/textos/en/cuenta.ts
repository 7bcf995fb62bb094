import type { Traduccion } from "../tipos";
import type es from "../es/cuenta";

export default {
  entrar: "Sign in",
  salir: "Sign out",
  sinConexion: "Offline: saved account",
  foto: "Account photo",
  esperando: "Waiting for the browser…",
  sinNavegador: "The browser could not be opened. To sign in, open this address in it:",
  direccion: "Sign-in address",
  copiar: "Copy",
  copiada: "Address copied.",
  copiaError: "Could not copy: select it and copy it by hand.",
} satisfies Traduccion<typeof es>;
