// What the filter bar reads from its fields before anything reaches the filter: custom stack bounds, day
// ranges, the buy-in list and the choices that follow the filter.
import { claveAjuste } from "../comun/clave_ajuste";
import type { CondicionEstadistica, FiltroEditable } from "./filtro";
import { inicioDia, type ModoFecha, modoFecha } from "./fechas";
import { leerNumeroEscrito } from "./numeros";

// Closed until the user opens it: then the bar is one line that names the filters on.
export const barraVisible = claveAjuste<boolean>("talvex-tracker.barra-filtros-visible.v1", (v) =>
  typeof v === "boolean" ? v : false,
);

// Both bounds, or null when the fields must be marked invalid and the filter left as it was.
export function leerStackMedida(desde: string, hasta: string): { min: number | null; max: number | null } | null {
  const min = leerNumeroEscrito(desde);
  const max = leerNumeroEscrito(hasta);
  if (min === undefined || max === undefined) return null;
  if (min !== null && max !== null && min >= max) return null;
  return { min, max };
}

export type ModoDia = "dia" | "desde" | "entre";

// The range of a day mode's fields; null leaves the filter as it was (no first day yet, or a last day before
// the first one, which also marks the fields invalid).
export function rangoDias(
  modo: ModoDia,
  primero: string,
  ultimo: string,
): { desde: number; hasta: number | null } | null {
  const desde = inicioDia(primero);
  if (desde === null) return null;
  if (modo === "dia") return { desde, hasta: inicioDia(primero, 1) };
  if (modo === "desde" || ultimo.trim() === "") return { desde, hasta: null };
  const hasta = inicioDia(ultimo, 1);
  if (hasta === null || hasta <= desde) return null;
  return { desde, hasta };
}

export const esModoDia = (m: string): m is ModoDia => m === "dia" || m === "desde" || m === "entre";

// A day mode the user picked stays while the filter's own mode is a day mode, or no date at all while its first
// day is still to be typed; otherwise the filter decides.
export function modoFechaMostrado(filtro: FiltroEditable, elegido: ModoDia | null): ModoFecha {
  const propio = modoFecha(filtro);
  return elegido && (esModoDia(propio) || propio === "") ? elegido : propio;
}

// The known buy-ins and the filter's, once each, ascending.
export function listaBuyins(conocidos: readonly number[], delFiltro: readonly number[]): number[] {
  return [...new Set([...conocidos, ...delFiltro])].sort((a, b) => a - b);
}

export function alternarBuyin(lista: readonly number[], importe: number): number[] {
  return lista.includes(importe) ? lista.filter((b) => b !== importe) : [...lista, importe].sort((a, b) => a - b);
}

// The spot choice is the first statistic condition; a change keeps the later ones.
export function ponerSpot(
  estadisticas: readonly CondicionEstadistica[],
  spot: CondicionEstadistica | null,
): CondicionEstadistica[] {
  const resto = estadisticas.slice(1);
  return spot ? [spot, ...resto] : resto;
}

export type EleccionMarcas = "todos" | "marcadas" | "nota" | `etiqueta:${number}`;

export function marcasMostradas(filtro: FiltroEditable): EleccionMarcas {
  if (filtro.etiquetas.length === 1) return `etiqueta:${filtro.etiquetas[0]}`;
  if (filtro.marcadas) return "marcadas";
  if (filtro.conNota) return "nota";
  return "todos";
}

export function ponerMarcas(filtro: FiltroEditable, eleccion: string): void {
  filtro.marcadas = eleccion === "marcadas";
  filtro.conNota = eleccion === "nota";
  const id = eleccion.startsWith("etiqueta:") ? Number(eleccion.slice(9)) : NaN;
  filtro.etiquetas = Number.isInteger(id) && id > 0 ? [id] : [];
}
