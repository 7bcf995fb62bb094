// What a summary matrix draws in its 169 cells, row by row: each cell's text and, for a cell with hands, its
// shading and opacity. A cell's tooltip is written only when asked for (the pointer over it).
import { ayudaCeldaMezcla, type MezclaAgrupada, type TramoMezcla, tramosMezcla } from "../ajustes/paletas";
import { opacidadReparto } from "../estadisticas/matriz";
import { formatoEntero, formatoNumero, traducir } from "../textos";
import type { CasillaMatriz } from "./datos";
import { alfaMatriz, kRangos, manoEn } from "./mostrar";

export interface CeldaMatriz {
  texto: string;
  // Left to right; null for a cell without hands.
  tramos: readonly TramoMezcla[] | null;
  opacidad: number;
}

export interface DibujoMatriz {
  celdas: CeldaMatriz[];
  titulo(indice: number): string;
}

export const kManosMatriz: readonly string[] = kRangos.flatMap((_, i) => kRangos.map((__, j) => manoEn(i, j)));

const sinManos = (mano: string): CeldaMatriz => ({ texto: mano, tramos: null, opacidad: 1 });

// Kinds `manos` and `frecuencia`, shaded in blue; with the sum of the cells' hands for the caption.
export function dibujoFrecuencias(
  casillas: ReadonlyMap<string, CasillaMatriz>,
  tipo: "manos" | "frecuencia",
): { dibujo: DibujoMatriz; total: number } {
  let mayor = 1;
  let total = 0;
  for (const c of casillas.values()) {
    mayor = Math.max(mayor, c.valor ?? 0);
    total += c.manos ?? 0;
  }
  const conValor = (mano: string) => {
    const c = casillas.get(mano);
    return c && (c.valor ?? 0) > 0 ? { manos: c.manos ?? 0, valor: c.valor as number } : null;
  };
  const celdas = kManosMatriz.map((mano) => {
    const c = conValor(mano);
    if (!c) return sinManos(mano);
    const fraccion = tipo === "manos" ? c.valor / mayor : (c.valor / 100) * Math.min(1, c.manos / 20);
    return {
      texto: tipo === "manos" ? formatoEntero(c.valor) : formatoNumero(c.valor, 0),
      tramos: [{ color: `rgba(60, 120, 220, ${alfaMatriz(fraccion)})`, desde: 0, hasta: 1 }],
      opacidad: 1,
    };
  });
  const titulo = (indice: number) => {
    const mano = kManosMatriz[indice];
    const c = conValor(mano);
    if (!c) return mano;
    return tipo === "manos"
      ? traducir("resumenes.matrizAyudaManos", { mano, n: formatoEntero(c.valor) })
      : traducir("resumenes.matrizAyudaFrecuencia", { mano, pct: formatoNumero(c.valor, 0), n: formatoEntero(c.manos) });
  };
  return { dibujo: { celdas, titulo }, total };
}

// Kind `mixto`: each hand's band of options in their colours, fainter below five hands.
export function dibujoMezcla(mezcla: MezclaAgrupada, colores: readonly string[], calle: number): DibujoMatriz {
  const reparto = (mano: string) => {
    const r = mezcla.porMano.get(mano);
    return r && r.total > 0 ? r : null;
  };
  return {
    celdas: kManosMatriz.map((mano) => {
      const r = reparto(mano);
      if (!r) return sinManos(mano);
      return { texto: `${mano} ${formatoEntero(r.total)}`, tramos: tramosMezcla(r, mezcla.opciones, colores), opacidad: opacidadReparto(r.total) };
    }),
    titulo(indice) {
      const mano = kManosMatriz[indice];
      const r = reparto(mano);
      return r ? ayudaCeldaMezcla(mano, r, mezcla.opciones, calle) : traducir("matriz.sinManos", { mano });
    },
  };
}
