// The pixel flame, the product's logo: a 13 × 13 grid whose cells light up from the bottom as the first import
// advances.
export type TipoCelda = "llama" | "nucleo" | "vacia";

export interface Celda {
  fila: number;
  columna: number;
  tipo: TipoCelda;
}

export const kLadoLlama = 13;
export const kPasoCelda = 9;
export const kTamanoCelda = 8;
export const kLadoDibujo = kLadoLlama * kPasoCelda - (kPasoCelda - kTamanoCelda);

const kFilas = [
  "......#......",
  "......##.....",
  ".....###.....",
  ".#...####....",
  ".##.#####..#.",
  ".##.#####.##.",
  ".##########..",
  ".#####o#####.",
  ".####ooo####.",
  ".####ooo####.",
  ".###ooooo###.",
  "..##ooooo##..",
  "...#######...",
];

const kTipos: Record<string, TipoCelda> = { "#": "llama", o: "nucleo", ".": "vacia" };

export const kCeldas: readonly Celda[] = kFilas.flatMap((texto, fila) =>
  [...texto].map((c, columna) => ({ fila, columna, tipo: kTipos[c] })),
);

const kCentro = (kLadoLlama - 1) / 2;

// Bottom row first; within a row the cells nearer the centre column, the left one before the right one.
export const kOrdenEncendido: readonly Celda[] = kCeldas
  .filter((c) => c.tipo !== "vacia")
  .sort(
    (a, b) =>
      b.fila - a.fila ||
      Math.abs(a.columna - kCentro) - Math.abs(b.columna - kCentro) ||
      a.columna - b.columna,
  );

function acotar(fraccion: number): number {
  return Number.isFinite(fraccion) ? Math.min(1, Math.max(0, fraccion)) : 0;
}

export function celdasEncendidas(fraccion: number): number {
  return Math.round(acotar(fraccion) * kOrdenEncendido.length);
}

// The cells lit at that fraction, as "fila,columna" keys.
export function encendidas(fraccion: number): ReadonlySet<string> {
  return new Set(kOrdenEncendido.slice(0, celdasEncendidas(fraccion)).map((c) => `${c.fila},${c.columna}`));
}

export function valorAccesible(fraccion: number): number {
  return Math.round(100 * acotar(fraccion));
}
