import type es from "../es/marcador";
import type { Traduccion } from "../tipos";

export default {
  reg: "Régulier",
  lag: "Régulier agressif (LAG)",
  nit: "Nit (très serré)",
  fish: "Fish",
  whale: "Whale (fish qui perd beaucoup)",
  maniaco: "Maniaque",
  quitar: "Retirer le marqueur",
  automatico: "automatique (Configuration)",
  cambiar: "Marqueur de {jugador} : {actual}",
  gestionar: "Se créent et se modifient dans Configuration › Joueurs",
} satisfies Traduccion<typeof es>;
