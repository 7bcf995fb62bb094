// The marked-hands view's filter and figures.
import { type FiltroEditable, filtroPorDefecto } from "../../filtros/filtro";

export type SeleccionMarcadas = { tipo: "todas" } | { tipo: "conNota" } | { tipo: "etiqueta"; id: number };

// The back end writes at most this many hands to the CSV file.
export const kMaximoExportadas = 50_000;

export function filtroMarcadas(jugador: string, alias: number | null, seleccion: SeleccionMarcadas): FiltroEditable {
  const filtro = { ...filtroPorDefecto(jugador), alias };
  if (seleccion.tipo === "todas") filtro.marcadas = true;
  else if (seleccion.tipo === "conNota") filtro.conNota = true;
  else filtro.etiquetas = [seleccion.id];
  return filtro;
}

// The hands of the last row of a "total" report; anything unreadable counts as none.
export function totalInforme(filas: unknown): number {
  const ultima: unknown = Array.isArray(filas) ? filas.at(-1) : undefined;
  if (typeof ultima !== "object" || ultima === null) return 0;
  const manos = (ultima as { manos?: unknown }).manos;
  return typeof manos === "number" && Number.isFinite(manos) && manos > 0 ? Math.trunc(manos) : 0;
}

export const manosExportadas = (total: number) => Math.min(total, kMaximoExportadas);
