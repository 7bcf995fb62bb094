import type es from "../es/hud_vivo";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Live HUD",
  bloqueado: "The live HUD is locked until the poker rooms approve it.",
  noDisponible: "The live HUD only works on Windows.",
  activar: "Show the HUD over the tables while I play",
  mesas: "Tables with a HUD now: {n}",
  ayuda: "Puts the HUD over the poker client's tables while you play, under the rooms' rules: no position or stack conditions, at most three colours per statistic and no custom statistics that look at cards.",
  botonAyuda: "HUD options for this table",
  menu: "HUD at this table",
  ocultar: "Hide the HUD at this table",
  mostrar: "Show the HUD at this table",
} satisfies Traduccion<typeof es>;
