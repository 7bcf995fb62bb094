// Invented players for previews (the HUD list and the editor), so a design can be judged without data.
import { traducir } from "../textos";
import type { FilaHud, Par } from "./fila_hud";

export interface PerfilEjemplo {
  clave: string;
  vpip: number;
  pfr: number;
  tresBet: number;
  factor: number;
  manos: number;
  af: number;
}

export const perfilesEjemplo: readonly PerfilEjemplo[] = [
  { clave: "regular", vpip: 24, pfr: 19, tresBet: 7, factor: 1, manos: 4820, af: 2.4 },
  { clave: "fish", vpip: 52, pfr: 8, tresBet: 3, factor: 0.7, manos: 610, af: 0.9 },
  { clave: "nit", vpip: 13, pfr: 10, tresBet: 3, factor: 0.8, manos: 2300, af: 1.8 },
  { clave: "maniaco", vpip: 46, pfr: 38, tresBet: 16, factor: 1.4, manos: 980, af: 4.5 },
  { clave: "nuevo", vpip: 33, pfr: 22, tresBet: 9, factor: 1, manos: 14, af: 2 },
  { clave: "heroe", vpip: 26, pfr: 21, tresBet: 8, factor: 1.05, manos: 25400, af: 2.6 },
];

// In percent; any other code 30.
export const frecuenciasEjemplo: Readonly<Record<string, number>> = {
  vpip: 24,
  pfr: 19,
  rfi: 22,
  limp: 4,
  "3bet": 7,
  f3bet: 55,
  "4bet": 2,
  squeeze: 6,
  robo: 38,
  fbb_robo: 48,
  fsb_robo: 70,
  cbet_f: 62,
  fcbet_f: 42,
  rcbet_f: 8,
  cbet_t: 48,
  fcbet_t: 45,
  donk_f: 6,
  xr_f: 9,
  wtsd: 28,
  wsd: 52,
  wwsf: 46,
  call_open: 12,
};

export function nombrePerfil(perfil: PerfilEjemplo): string {
  return traducir("hud.perfil." + perfil.clave);
}

function frecuencia(perfil: PerfilEjemplo, codigo: string): number {
  if (codigo === "vpip") return perfil.vpip;
  if (codigo === "pfr" || codigo === "rfi") return perfil.pfr;
  if (codigo === "3bet") return perfil.tresBet;
  const base = Object.hasOwn(frecuenciasEjemplo, codigo) ? frecuenciasEjemplo[codigo] : 30;
  return Math.min(100, base * perfil.factor);
}

export function datosEjemplo(perfil: PerfilEjemplo, codigos: readonly string[], propias: readonly string[]): FilaHud {
  const r = Math.max(1, Math.round(perfil.manos / 4));
  const fish = perfil.clave === "fish";
  const entradas = propias.map((id, k): [string, Par] => [
    id,
    [Math.round((r * ((17 * (k + 3) * perfil.factor) % 90)) / 100), r],
  ]);
  return {
    jugador: nombrePerfil(perfil),
    manos: perfil.manos,
    netoBb: fish ? -60 : 25,
    agresivasPost: Math.round(200 * perfil.af),
    callsPost: 200,
    netoSd: fish ? -1_200_000 : 4_900_000,
    netoNosd: fish ? -300_000 : 2_900_000,
    contadores: codigos.map((c): Par => [Math.round((r * frecuencia(perfil, c)) / 100), r]),
    propias: Object.fromEntries(entradas),
  };
}
