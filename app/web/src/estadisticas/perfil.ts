// The profile's figures: a statistic of a report row when it had opportunities, and what it derives from them.
import type { FilaInforme } from "./informe";

export interface Figura {
  valor: number;
  hechos: number;
  oportunidades: number;
}

export const kPosicionesPerfil = ["UTG", "UTG+1", "UTG+2", "MP", "HJ", "CO", "BTN", "SB", "BB"] as const;

export const kColorPosicion: Record<string, string> = {
  BTN: "--pos-btn",
  SB: "--pos-sb",
  BB: "--pos-bb",
  CO: "--pos-co",
  MP: "--pos-mp",
  HJ: "--pos-mp",
};

export const kFilasPreflop = [
  "rfi", "limp", "limp_fold", "call_open", "iso", "3bet", "3bet_ip", "3bet_oop", "squeeze", "squeeze2", "f3bet", "c3bet",
  "4bet", "cold4bet", "f4bet", "c4bet", "5bet", "f5bet", "c5bet",
];

// A row's figure for a code: only with opportunities.
export function figura(fila: FilaInforme | undefined, indice: number): Figura | null {
  const e = indice >= 0 ? fila?.estadisticas[indice] : undefined;
  if (!e || !(e.oportunidades > 0) || e.porcentaje === null) return null;
  return { valor: e.porcentaje, hechos: e.hechos, oportunidades: e.oportunidades };
}

// Call against a flop c-bet: what neither folds nor raises.
export function callContraCbet(fold: Figura | null, raise: Figura | null): number | null {
  return fold && raise ? Math.max(0, 100 - fold.valor - raise.valor) : null;
}

