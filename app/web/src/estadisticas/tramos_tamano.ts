// The user's bet-size buckets of the statistic detail, in percent of the pot before the bet: each from its
// `desde` (exclusive, except 0) to its `hasta` (inclusive; null has no upper limit).
import { esObjeto, finito } from "../comun/lectura";
import { type CondicionAccion, nuevaCondicionAccion } from "../filtros/acciones";
import { listaGuardada } from "../filtros/almacen_lista";

export interface TramoTamano {
  desde: number;
  hasta: number | null;
}

const kMaximoTramos = 12;
const kTope = 1000;

export const TRAMOS_TAMANO_POR_DEFECTO: readonly TramoTamano[] = [
  { desde: 0, hasta: 10 },
  { desde: 10, hasta: 25 },
  { desde: 25, hasta: 40 },
  { desde: 40, hasta: 60 },
  { desde: 60, hasta: 80 },
  { desde: 80, hasta: 100 },
  { desde: 100, hasta: 130 },
  { desde: 130, hasta: 175 },
  { desde: 175, hasta: null },
];

const acotar = (n: number) => Math.min(kTope, Math.max(0, n));

function leerTramo(valor: unknown): TramoTamano | null {
  if (!esObjeto(valor) || !finito(valor.desde)) return null;
  if (valor.hasta !== null && !finito(valor.hasta)) return null;
  const desde = acotar(valor.desde);
  const hasta = valor.hasta === null ? null : acotar(valor.hasta);
  return hasta === null || hasta > desde ? { desde, hasta } : null;
}

export function leerTramosTamano(valor: unknown): TramoTamano[] {
  const vistos = new Set<string>();
  const tramos: TramoTamano[] = [];
  for (const entrada of Array.isArray(valor) ? valor : []) {
    const tramo = leerTramo(entrada);
    const clave = tramo && `${tramo.desde}|${tramo.hasta}`;
    if (!tramo || vistos.has(clave as string)) continue;
    vistos.add(clave as string);
    tramos.push(tramo);
  }
  tramos.sort((a, b) => a.desde - b.desde || (a.hasta ?? Infinity) - (b.hasta ?? Infinity));
  return tramos.slice(0, kMaximoTramos);
}

export const tramosTamanoGuardados = listaGuardada("talvex-tracker.tramos-tamano.v1", leerTramosTamano);

export function textoTramo(tramo: TramoTamano): string {
  return tramo.hasta === null ? `${tramo.desde} %+` : `${tramo.desde}–${tramo.hasta} %`;
}

export function condicionDeTramo(tramo: TramoTamano, calle: number): CondicionAccion {
  return {
    ...nuevaCondicionAccion(),
    calle,
    tipos: ["bet", "raise"],
    tamanoMin: tramo.desde === 0 ? null : tramo.desde + 0.01,
    tamanoMax: tramo.hasta,
  };
}

// A bucket as its editor holds it: the two fields' texts.
export interface EdicionTramo {
  desde: string;
  hasta: string;
}

// An empty or unreadable "desde" is 0; an empty "hasta" has no limit; the reader drops the rest.
export function tramosDeEdicion(filas: readonly EdicionTramo[]): TramoTamano[] {
  return leerTramosTamano(
    filas.map((f) => {
      const desde = Number(f.desde.replace(",", "."));
      const hasta = f.hasta.trim() === "" ? null : Number(f.hasta.replace(",", "."));
      return { desde: f.desde.trim() === "" || !Number.isFinite(desde) ? 0 : desde, hasta };
    }),
  );
}
