export default {
  entrar: "Entrar",
  salir: "Salir",
  sinConexion: "Sin conexión: cuenta guardada",
  foto: "Foto de la cuenta",
  esperando: "Esperando al navegador…",
  sinNavegador: "No se ha podido abrir el navegador. Para entrar, abre esta dirección en él:",
  direccion: "Dirección para entrar",
  copiar: "Copiar",
  copiada: "Dirección copiada.",
  copiaError: "No se ha podido copiar: selecciónala y cópiala a mano.",
};
