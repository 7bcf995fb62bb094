// The hand matrix's metrics and colours over the grid of comun/clases_mano.ts, and the action mix's shares.
import type { FilaInforme } from "./informe";

// "bb100", "manos", "beneficio" or a statistic's code.
export type Metrica = string;

export function valorMetrica(
  fila: FilaInforme | undefined,
  metrica: Metrica,
  indiceBeneficio: number,
  indiceEstadistica: (codigo: string) => number,
): number | null {
  if (!fila) return null;
  switch (metrica) {
    case "bb100":
      return fila.bb100;
    case "manos":
      return fila.manos;
    case "beneficio":
      return fila.estadisticas[indiceBeneficio]?.beneficioHecho ?? null;
    default: {
      const i = indiceEstadistica(metrica);
      return i < 0 ? null : (fila.estadisticas[i]?.porcentaje ?? null);
    }
  }
}

// Decimals of a metric's text in a cell.
export function decimalesMetrica(metrica: Metrica): number {
  return metrica === "beneficio" ? 1 : 0;
}

const alfa = (a: number) => a.toFixed(3);

// A cell's background: green or red by the result's sign for results, orange by share for counts and
// percentages; fainter with few hands (full weight from 30 hands on).
export function colorCelda(metrica: Metrica, valor: number | null, manos: number, maximoManos: number): string {
  if (valor === null || !Number.isFinite(valor)) return "transparent";
  const w = Math.min(1, manos / 30);
  if (metrica === "beneficio" || metrica === "bb100") {
    const escala = metrica === "beneficio" ? 10 : 150;
    const e = Math.min(1, Math.abs(valor) / escala) * (0.25 + 0.75 * w);
    const color = valor >= 0 ? "63, 179, 127" : "229, 72, 77";
    return `rgba(${color}, ${alfa(0.15 + 0.7 * e)})`;
  }
  const r = metrica === "manos" ? manos / Math.max(1, maximoManos) : valor / 100;
  return `rgba(255, 106, 0, ${alfa(0.08 + 0.72 * r * (0.4 + 0.6 * w))})`;
}

export const kLetrasMezcla = ["R", "B", "C", "X", "F"] as const;
export type LetraMezcla = (typeof kLetrasMezcla)[number];

export interface FilaMezcla {
  mano: string;
  accion: string;
  veces: number;
}

export interface Reparto {
  total: number;
  veces: Record<LetraMezcla, number>;
}

const repartoVacio = (): Reparto => ({ total: 0, veces: { R: 0, B: 0, C: 0, X: 0, F: 0 } });

// Counts per hand and over the whole range; other letters and rows without count are left out.
export function repartirMezcla(filas: readonly FilaMezcla[]): { porMano: Map<string, Reparto>; total: Reparto } {
  const porMano = new Map<string, Reparto>();
  const total = repartoVacio();
  for (const fila of filas) {
    if (!(kLetrasMezcla as readonly string[]).includes(fila.accion) || !(fila.veces > 0)) continue;
    const letra = fila.accion as LetraMezcla;
    let mano = porMano.get(fila.mano);
    if (!mano) {
      mano = repartoVacio();
      porMano.set(fila.mano, mano);
    }
    mano.veces[letra] += fila.veces;
    mano.total += fila.veces;
    total.veces[letra] += fila.veces;
    total.total += fila.veces;
  }
  return { porMano, total };
}

// The cell's left-to-right band, one stretch per present letter as wide as its share.
export function bandaReparto(reparto: Reparto, colores: Readonly<Record<LetraMezcla, string>>): string {
  if (reparto.total <= 0) return "transparent";
  const tramos: string[] = [];
  let antes = 0;
  for (const letra of kLetrasMezcla) {
    const n = reparto.veces[letra];
    if (n <= 0) continue;
    const despues = antes + (100 * n) / reparto.total;
    tramos.push(`${colores[letra]} ${antes.toFixed(2)}% ${despues.toFixed(2)}%`);
    antes = despues;
  }
  return `linear-gradient(to right, ${tramos.join(", ")})`;
}

export function opacidadReparto(total: number): number {
  return 0.45 + 0.55 * Math.min(1, total / 5);
}

// The grid's side in pixels: the height left below it (less a 12-pixel margin) within 320 and 760, never wider
// than its parent.
export function anchoRejilla(anchoPadre: number, altoLibre: number): number {
  return Math.min(anchoPadre, Math.max(320, Math.min(altoLibre - 12, 760)));
}
