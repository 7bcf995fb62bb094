export default {
  reg: "Regular",
  lag: "Regular agresivo (LAG)",
  nit: "Nit (muy tight)",
  fish: "Fish",
  whale: "Whale (fish que pierde mucho)",
  maniaco: "Maníaco",
  quitar: "Quitar marcador",
  automatico: "automático (Configuración)",
  cambiar: "Marcador de {jugador}: {actual}",
  gestionar: "Se crean y cambian en Configuración › Jugadores",
};
