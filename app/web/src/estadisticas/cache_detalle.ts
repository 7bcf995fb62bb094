// The statistics page's results kept in memory: the details, so that a detail opened again asks nothing it
// already has, and the header figures by filter, which another grouping or sub-view does not change. Entries
// age out with the other results and go when an import has saved hands.
import { CacheLru } from "../comun/cache_lru";
import { escucharProgreso } from "../importacion/progreso";
import type { Cabecera } from "./cabecera";
import type { AlmacenDetalle } from "./detalle";

const kPartesGuardadas = 300;
const kCabecerasGuardadas = 50;

export const cacheDetalles = new CacheLru<string>(kPartesGuardadas);
// By the filter as sent (its mode and resolved dates included) and whether the responses were asked.
export const cacheCabeceras = new CacheLru<Cabecera>(kCabecerasGuardadas);

escucharProgreso((p) => {
  if (p.fase !== "guardado") return;
  cacheDetalles.clear();
  cacheCabeceras.clear();
});

// One detail's part of the cache: its keys prefixed by what the detail is of (statistic, filters, row, mode).
export function almacenDeDetalle(cache: CacheLru<string>, identidad: unknown): AlmacenDetalle {
  const prefijo = JSON.stringify(identidad) + "\n";
  return {
    leer: (clave) => cache.get(prefijo + clave),
    guardar: (clave, texto) => cache.set(prefijo + clave, texto),
  };
}
