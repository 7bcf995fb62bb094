// The hand list's paging and order, when it asks, and the state of its rows (EV difference, notes, the menu's
// place, the row previewed). A row itself is comun/fila_mano.ts. No DOM here: the view draws these.
import type { FilaMano } from "../../comun/fila_mano";
import type { FiltroEditable } from "../../filtros/filtro";
import { formatoNumero } from "../../textos/formatos";

export const kTamanoPagina = 100;

export interface OrdenManos {
  columna: string;
  descendente: boolean;
}

export const kOrdenInicial: OrdenManos = { columna: "fecha", descendente: true };

// Text-like columns read best from the top of the alphabet or the table order.
const kAscendentes = new Set(["posicion", "linea", "jugador"]);

export function siguienteOrden(actual: OrdenManos, columna: string): OrdenManos {
  if (actual.columna === columna) return { columna, descendente: !actual.descendente };
  return { columna, descendente: !kAscendentes.has(columna) };
}

export function contarPaginas(total: number): number {
  return Math.max(1, Math.ceil((Number.isFinite(total) && total > 0 ? total : 0) / kTamanoPagina));
}

// The back end answers only for a named subject; without one the list keeps what it shows.
export function filtroConSujeto(filtro: FiltroEditable): boolean {
  return filtro.jugador.trim() !== "" || filtro.grupo !== null || filtro.alias !== null;
}

export const evAjustado = (fila: FilaMano) => fila.netoEv !== fila.neto;

// The EV difference, shown only when an all-in was adjusted.
export function textoDifEv(fila: FilaMano): string {
  return evAjustado(fila) ? formatoNumero(fila.netoEvBb - fila.netoBb, 1) : "";
}

export function conNotaCambiada(filas: FilaMano[], handKey: string, nota: string | null): FilaMano[] {
  return filas.some((f) => f.handKey === handKey) ? filas.map((f) => (f.handKey === handKey ? { ...f, nota } : f)) : filas;
}

// The context menu stays inside the window.
export function posicionMenu(x: number, y: number, ancho: number, alto: number): { x: number; y: number } {
  return { x: Math.max(0, Math.min(x, ancho - 200)), y: Math.max(0, Math.min(y, alto - 90)) };
}

// A row is one hand seen by one player: a group's list may hold the same hand twice.
export const claveFila = (fila: FilaMano) => `${fila.handKey}|${fila.jugador}`;

// The row the preview shows: the chosen one while it is on the page, else the first.
export function filaSeleccionada(filas: readonly FilaMano[], clave: string | null): FilaMano | null {
  return filas.find((f) => claveFila(f) === clave) ?? filas[0] ?? null;
}
