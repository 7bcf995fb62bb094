// What a summary cell shows: statistic names, values with their decimals and colour bands, tooltips, and the
// matrix cells' hands and shading.
import type { EstadisticaPropia } from "../estadisticas/propias";
import type { EntradaEstadistica } from "../estadisticas/informe";
import { colorUmbral } from "../hud/valores";
import { formatoEntero, formatoNumero, traducir } from "../textos";
import type { ValorResumen } from "./datos";
import { type CeldaResumen, esCodigoPropio, kCodigosEspeciales, kPrefijoPropia } from "./modelo";

export function nombreCodigo(codigo: string, catalogo: readonly EntradaEstadistica[], propias: readonly EstadisticaPropia[]): string {
  if (esCodigoPropio(codigo)) {
    const id = codigo.slice(kPrefijoPropia.length);
    return propias.find((p) => p.id === id)?.nombre ?? traducir("resumenes.propiaBorrada");
  }
  if (kCodigosEspeciales.includes(codigo)) return traducir(`resumenes.especial.${codigo}`);
  return catalogo.find((e) => e.codigo === codigo)?.nombre ?? codigo;
}

export function tituloCelda(codigo: string, nombre: string, valor: ValorResumen | undefined): string {
  if (codigo === "") return traducir("resumenes.sinEstadistica");
  const n = valor?.oportunidades;
  return n === null || n === undefined ? nombre : `${nombre} · ${traducir("resumenes.oportunidades", { n: formatoEntero(n) })}`;
}

export interface ValorMostrado {
  texto: string;
  color: string | null;
  muestra: string | null;
  atenuado: boolean;
}

// A `stat` cell with a value: the number, its band colour and the subscript of opportunities.
export function valorMostrado(celda: CeldaResumen, valor: ValorResumen | undefined, minMuestra: number): ValorMostrado | null {
  if (!valor || valor.valor === null || !Number.isFinite(valor.valor)) return null;
  const n = valor.oportunidades;
  return {
    texto: formatoNumero(valor.valor, celda.decimales),
    color: colorUmbral(celda.colores, valor.valor) ?? celda.color,
    muestra: celda.muestra && n !== null ? formatoEntero(n) : null,
    atenuado: n !== null && n < minMuestra,
  };
}

export const kRangos = ["A", "K", "Q", "J", "T", "9", "8", "7", "6", "5", "4", "3", "2"] as const;

// Row i, column j: the pair on the diagonal, suited above it, offsuit below.
export function manoEn(i: number, j: number): string {
  if (i === j) return kRangos[i] + kRangos[i];
  return i < j ? `${kRangos[i]}${kRangos[j]}s` : `${kRangos[j]}${kRangos[i]}o`;
}

export const alfaMatriz = (x: number) => (0.15 + 0.75 * Math.max(0, Math.min(1, x))).toFixed(3);
