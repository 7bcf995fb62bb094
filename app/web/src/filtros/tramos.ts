// Effective-stack bands, table sizes and rival types of the filter.
import { traducir } from "../textos";
import type { RivalesTipo } from "./constantes";
import { numeroCorto } from "./numeros";

const kCortes = [8, 12, 16, 20, 25];

export interface TramoStack {
  valor: string;
  min: number | null;
  max: number | null;
}

// From nothing to the first bound, then from each bound to the next, and the last one upwards.
export const kTramosStack: readonly TramoStack[] = [
  ...kCortes.map((max, i) => ({
    valor: `${i === 0 ? 0 : kCortes[i - 1]}-${max}`,
    min: i === 0 ? null : kCortes[i - 1],
    max,
  })),
  { valor: `${kCortes[kCortes.length - 1]}+`, min: kCortes[kCortes.length - 1], max: null },
];

interface FiltroStack {
  stackEfMin: number | null;
  stackEfMax: number | null;
}

// The band's value, an empty text with no bounds, or null for a custom range.
export function tramoStackEf(filtro: FiltroStack): string | null {
  if (filtro.stackEfMin === null && filtro.stackEfMax === null) return "";
  const tramo = kTramosStack.find((t) => t.min === filtro.stackEfMin && t.max === filtro.stackEfMax);
  return tramo ? tramo.valor : null;
}

// A value that names no band clears both bounds.
export function ponerTramoStackEf(filtro: FiltroStack, valor: string): void {
  const tramo = kTramosStack.find((t) => t.valor === valor);
  filtro.stackEfMin = tramo?.min ?? null;
  filtro.stackEfMax = tramo?.max ?? null;
}

export function textoRangoStack(min: number | null, max: number | null): string {
  if (min === null && max === null) return "";
  if (min === null) return `< ${numeroCorto(max as number)} bb`;
  if (max === null) return `${numeroCorto(min)}+ bb`;
  return `${numeroCorto(min)}–${numeroCorto(max)} bb`;
}

export function etiquetaTramo(valor: string): string {
  const tramo = kTramosStack.find((t) => t.valor === valor);
  return tramo ? textoRangoStack(tramo.min, tramo.max) : valor;
}

export interface Mesa {
  clave: "todas" | "hu" | "3" | "4a6" | "7mas";
  lista: readonly number[];
}

export const kMesas: readonly Mesa[] = [
  { clave: "todas", lista: [] },
  { clave: "hu", lista: [2] },
  { clave: "3", lista: [3] },
  { clave: "4a6", lista: [4, 5, 6] },
  { clave: "7mas", lista: [7, 8, 9, 10] },
];

export function etiquetaMesa(mesa: Mesa): string {
  return traducir(`filtros.mesa.${mesa.clave}`);
}

export function mesaActiva(filtro: { jugadoresMesa: readonly number[] }, mesa: Mesa): boolean {
  return filtro.jugadoresMesa.length === mesa.lista.length && mesa.lista.every((n, i) => filtro.jugadoresMesa[i] === n);
}

export function ponerMesa(filtro: { jugadoresMesa: number[] }, mesa: Mesa): void {
  filtro.jugadoresMesa = [...mesa.lista];
}

export function etiquetaRivales(tipo: RivalesTipo): string {
  return traducir(`filtros.rivales.${tipo}`);
}
