import type { Traduccion } from "../tipos";
import type es from "../es/pestanas";

export default {
  titulo: "Виды",
  informe: "Статистика",
  matriz: "Префлоп-диапазон",
  grafica: "График",
  manos: "Раздачи",
  spots: "Споты",
  perfil: "Профиль",
} satisfies Traduccion<typeof es>;
