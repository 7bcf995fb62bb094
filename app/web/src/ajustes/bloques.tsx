// What other areas place in the settings view, in the order shown under its tab: the heading and help by text
// key and the block's view. The settings view sits below the areas whose blocks it shows, so the frame registers
// them when the main script starts (principal/registro_areas.tsx). A block not built yet is null and is not shown.
import type { ComponentType } from "preact";

import { MuestrasCartas } from "../comun/cartas/muestras_cartas";
import type { SkinCartas, Tema } from "./preferencias";

export const kPestanasConfig = ["general", "importacion", "aspecto", "manos", "jugadores", "hud"] as const;
export type PestanaConfig = (typeof kPestanasConfig)[number];

export interface BloqueConfig {
  pestana: PestanaConfig;
  titulo: string;
  ayuda: string;
  Vista: ComponentType | null;
}

const registrados: BloqueConfig[] = [];
export const bloquesConfig: readonly BloqueConfig[] = registrados;

export function registrarBloquesConfig(bloques: readonly BloqueConfig[]): void {
  registrados.push(...bloques);
}

// The sample cards beside each card skin: the ace of spades, king of hearts, ten of diamonds and seven of
// clubs drawn in that skin for the theme.
export const kMuestras: { cartas: ComponentType<{ skin: SkinCartas; tema: Tema }> | null } = {
  cartas: MuestrasCartas,
};
