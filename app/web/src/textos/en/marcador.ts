import type es from "../es/marcador";
import type { Traduccion } from "../tipos";

export default {
  reg: "Regular",
  lag: "Loose-aggressive regular (LAG)",
  nit: "Nit (very tight)",
  fish: "Fish",
  whale: "Whale (big losing fish)",
  maniaco: "Maniac",
  quitar: "Remove marker",
  automatico: "automatic (Settings)",
  cambiar: "Marker of {jugador}: {actual}",
  gestionar: "Created and changed in Settings › Players",
} satisfies Traduccion<typeof es>;
