// The bitmap faces of vector card sets, whole sets by set and height in device pixels, once drawn for a long list
// of cards.
import { signal } from "@preact/signals";

import type { JuegoCartas } from "./modelo";

// The raster sets are bitmaps already.
export const kVectoriales: ReadonlySet<JuegoCartas> = new Set(["talvex", "polarized-oscuro", "polarized-claro"]);

export const claveMapa = (juego: JuegoCartas, pixeles: number) => `${juego}@${pixeles}`;

// Each new set is a new map, so that the cards shown redraw.
const mapas = signal<ReadonlyMap<string, Readonly<Record<string, string>>>>(new Map());

export function carasGuardadas(juego: JuegoCartas, pixeles: number): Readonly<Record<string, string>> | undefined {
  return mapas.value.get(claveMapa(juego, pixeles));
}

export function guardarCaras(juego: JuegoCartas, pixeles: number, caras: Readonly<Record<string, string>>): void {
  mapas.value = new Map(mapas.value).set(claveMapa(juego, pixeles), caras);
}
