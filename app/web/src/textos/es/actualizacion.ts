export default {
  lista: "Versión {version} lista",
  reiniciar: "Reiniciar",
  instalando: "Instalando…",
};
