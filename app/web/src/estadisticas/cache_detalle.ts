// The statistics page's details kept in memory, so that a detail opened again asks nothing it already has;
// entries age out with the other results and go when an import has saved hands.
import { CacheLru } from "../comun/cache_lru";
import { escucharProgreso } from "../importacion/progreso";
import type { AlmacenDetalle } from "./detalle";

const kPartesGuardadas = 300;

export const cacheDetalles = new CacheLru<string>(kPartesGuardadas);

escucharProgreso((p) => {
  if (p.fase === "guardado") cacheDetalles.clear();
});

// One detail's part of the cache: its keys prefixed by what the detail is of (statistic, filters, row, mode).
export function almacenDeDetalle(cache: CacheLru<string>, identidad: unknown): AlmacenDetalle {
  const prefijo = JSON.stringify(identidad) + "\n";
  return {
    leer: (clave) => cache.get(prefijo + clave),
    guardar: (clave, texto) => cache.set(prefijo + clave, texto),
  };
}
