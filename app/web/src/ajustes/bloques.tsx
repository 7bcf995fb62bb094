// What other areas place in the settings view, one line each, in the order shown under its tab: the heading
// and help by text key and the block's view. A block not built yet is null and is not shown.
import type { ComponentType } from "preact";

import { MuestrasCartas } from "../comun/cartas/muestras_cartas";
import { ListaHuds } from "../hud/lista_huds";
import { CarpetasVigiladas } from "../importacion/carpetas_vigiladas";
import { CriterioRegular } from "../jugadores/marcas/criterio_regular";
import { EditorEtiquetas } from "../jugadores/marcas/editor_etiquetas";
import { EditorTiposMarcador } from "../jugadores/marcas/editor_tipos_marcador";
import { EditorNotasRapidas } from "../jugadores/notas/editor_notas_rapidas";
import type { SkinCartas, Tema } from "./preferencias";

export const kPestanasConfig = ["general", "importacion", "aspecto", "manos", "jugadores", "hud"] as const;
export type PestanaConfig = (typeof kPestanasConfig)[number];

export interface BloqueConfig {
  pestana: PestanaConfig;
  titulo: string;
  ayuda: string;
  Vista: ComponentType | null;
}

export const kBloquesConfig: readonly BloqueConfig[] = [
  { pestana: "importacion", titulo: "vigilancia.titulo", ayuda: "vigilancia.ayuda", Vista: CarpetasVigiladas },
  { pestana: "manos", titulo: "marcas.titulo", ayuda: "marcas.ayuda", Vista: EditorEtiquetas },
  { pestana: "jugadores", titulo: "marcadores.titulo", ayuda: "marcadores.ayuda", Vista: EditorTiposMarcador },
  { pestana: "jugadores", titulo: "notasRapidas.titulo", ayuda: "notasRapidas.ayuda", Vista: EditorNotasRapidas },
  { pestana: "jugadores", titulo: "config.regFish", ayuda: "config.regFishAyuda", Vista: CriterioRegular },
  { pestana: "hud", titulo: "config.pestana.hud", ayuda: "hud.ayuda", Vista: ListaHuds },
];

// The sample cards beside each card skin: the ace of spades, king of hearts, ten of diamonds and seven of
// clubs drawn in that skin for the theme.
export const kMuestras: { cartas: ComponentType<{ skin: SkinCartas; tema: Tema }> | null } = {
  cartas: MuestrasCartas,
};
