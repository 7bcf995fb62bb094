// The sheets of bitmap faces of vector card sets, one per set and height in device pixels, once drawn for a long
// list of cards: the 52 faces in a grid of 13 ranks by 4 suits, each card of the list a box showing its face.
import { signal } from "@preact/signals";

import { type JuegoCartas, kPalos, kRangos } from "./modelo";

// The raster sets are bitmaps already.
export const kVectoriales: ReadonlySet<JuegoCartas> = new Set(["talvex", "polarized-oscuro", "polarized-claro"]);

export const claveMapa = (juego: JuegoCartas, pixeles: number) => `${juego}@${pixeles}`;

// The class a card of that sheet carries beside its code's ("c-Ah").
export const claseHoja = (juego: JuegoCartas, pixeles: number) => `hoja-${juego}-${pixeles}`;

// The sheets drawn; each new one is a new set, so that the lists shown redraw with it.
const hojas = signal<ReadonlySet<string>>(new Set());

export function hojaDibujada(juego: JuegoCartas, pixeles: number): boolean {
  return hojas.value.has(claveMapa(juego, pixeles));
}

export function guardarHoja(juego: JuegoCartas, pixeles: number): void {
  hojas.value = new Set(hojas.value).add(claveMapa(juego, pixeles));
}

// Where a face lies on the sheet, in its cells.
export function celdaHoja(codigo: string): { columna: number; fila: number } {
  return { columna: kRangos.indexOf(codigo[0]), fila: kPalos.indexOf(codigo[1]) };
}

// The style of a sheet's cards: the sheet as the background of a box of one face, shifted to each code's face.
// Sizes are in device pixels; the page's are those over `escala` (the device pixel ratio).
export function reglasHoja(clase: string, direccion: string, ancho: number, alto: number, escala: number): string {
  const px = (v: number) => `${v / escala}px`;
  const reglas = [
    `.${clase}{width:${px(ancho)};height:${px(alto)};background-image:url("${direccion}");` +
      `background-size:${px(ancho * kRangos.length)} ${px(alto * kPalos.length)}}`,
  ];
  for (const r of kRangos)
    for (const p of kPalos) {
      const { columna, fila } = celdaHoja(r + p);
      reglas.push(`.${clase}.c-${r}${p}{background-position:${px(-columna * ancho)} ${px(-fila * alto)}}`);
    }
  return reglas.join("\n");
}
