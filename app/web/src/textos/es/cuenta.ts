export default {
  entrar: "Entrar",
  salir: "Salir",
  sinConexion: "Sin conexión: cuenta guardada",
  foto: "Foto de la cuenta",
  esperando: "Esperando al navegador…",
};
