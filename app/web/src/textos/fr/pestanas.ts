import type { Traduccion } from "../tipos";
import type es from "../es/pestanas";

export default {
  titulo: "Vues",
  informe: "Statistiques",
  matriz: "Range préflop",
  grafica: "Graphique",
  manos: "Mains",
  spots: "Spots",
  perfil: "Profil",
} satisfies Traduccion<typeof es>;
