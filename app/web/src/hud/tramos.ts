// Which cells of a block row are drawn and how many columns each spans.
import type { Celda } from "./modelo";

export interface CeldaDibujada {
  celda: Celda;
  columna: number;
  span: number;
}

// A cell covered by an earlier cell's span is skipped, and being covered it covers nothing itself; a span never
// runs past the row's end.
export function celdasDibujadas(fila: readonly Celda[]): CeldaDibujada[] {
  const dibujadas: CeldaDibujada[] = [];
  let libreDesde = 0;
  fila.forEach((celda, columna) => {
    if (columna < libreDesde) return;
    const span = Math.max(1, Math.min(celda.span, fila.length - columna));
    dibujadas.push({ celda, columna, span });
    libreDesde = columna + span;
  });
  return dibujadas;
}
