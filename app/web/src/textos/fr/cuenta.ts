import type { Traduccion } from "../tipos";
import type es from "../es/cuenta";

export default {
  entrar: "Se connecter",
  salir: "Se déconnecter",
  sinConexion: "Hors ligne : compte enregistré",
  foto: "Photo du compte",
  esperando: "En attente du navigateur…",
  sinNavegador: "Impossible d’ouvrir le navigateur. Pour vous connecter, ouvrez-y cette adresse :",
  direccion: "Adresse de connexion",
  copiar: "Copier",
  copiada: "Adresse copiée.",
  copiaError: "Copie impossible : sélectionnez-la et copiez-la à la main.",
} satisfies Traduccion<typeof es>;
