import type { Traduccion } from "../tipos";
import type es from "../es/cuenta";

export default {
  entrar: "Se connecter",
  salir: "Se déconnecter",
  sinConexion: "Hors ligne : compte enregistré",
  foto: "Photo du compte",
  esperando: "En attente du navigateur…",
} satisfies Traduccion<typeof es>;
