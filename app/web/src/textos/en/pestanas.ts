import type { Traduccion } from "../tipos";
import type es from "../es/pestanas";

export default {
  titulo: "Views",
  informe: "Statistics",
  matriz: "Preflop range",
  grafica: "Graph",
  manos: "Hands",
  spots: "Spots",
  perfil: "Profile",
} satisfies Traduccion<typeof es>;
