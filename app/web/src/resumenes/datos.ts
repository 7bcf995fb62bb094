// What one page shows under one effective filter, and the form it takes inside a saved computation: only what the
// page's cells read, as lists of pairs; read back with every number that is not finite as null (counts as 0).
import { kClasesValor } from "../ajustes/paletas";
import { esObjeto, finito } from "../comun/lectura";
import type { FilaInforme } from "../estadisticas/informe";
import type { CodigosPagina } from "./modelo";

export interface ValorResumen {
  valor: number | null;
  oportunidades: number | null;
}

export interface CasillaMatriz {
  manos: number | null;
  valor: number | null;
}

export interface FilaMezclaResumen {
  mano: string;
  accion: string;
  tamano: number | null;
  veces: number;
}

export interface DatosPagina {
  total: FilaInforme | null;
  valores: Map<string, ValorResumen>;
  rangos: Map<string, Map<string, number>>;
  matrices: Map<string, Map<string, CasillaMatriz>>;
  mixtas: Map<string, FilaMezclaResumen[]>;
}

export type DatosGuardados = {
  valores: [string, ValorResumen][];
  rangos: [string, [string, number][]][];
  matrices: [string, [string, CasillaMatriz][]][];
  mixtas: [string, [string, string, number | null, number][]][];
};

export function datosVacios(): DatosPagina {
  return { total: null, valores: new Map(), rangos: new Map(), matrices: new Map(), mixtas: new Map() };
}

export function guardarDatos(datos: DatosPagina, codigos: CodigosPagina): DatosGuardados {
  const celdas = new Set(codigos.celdas);
  const barras = new Set(codigos.barras);
  const matrices = new Set(codigos.matrices.map((m) => m.clave));
  return {
    valores: [...datos.valores].filter(([c]) => celdas.has(c)).map(([c, v]) => [c, { ...v }]),
    rangos: [...datos.rangos].filter(([c]) => barras.has(c)).map(([c, m]) => [c, [...m]]),
    matrices: [...datos.matrices].filter(([k]) => matrices.has(k)).map(([k, m]) => [k, [...m].map(([h, v]) => [h, { ...v }])]),
    mixtas: [...datos.mixtas]
      .filter(([k]) => matrices.has(k))
      .map(([k, filas]) => [k, filas.map((f) => [f.mano.slice(0, 3), f.accion.slice(0, 1), f.tamano, f.veces])]),
  };
}

const numero = (v: unknown): number | null => (finito(v) ? v : null);
const cuenta = (v: unknown): number => (finito(v) ? v : 0);
const textoCorto = (v: unknown, maximo: number): v is string => typeof v === "string" && v.length <= maximo;

// Each entry must be a pair whose first item is a text; the rest is read by `leer`, null dropping the entry.
function pares<T>(valor: unknown, leer: (v: unknown) => T | null): [string, T][] {
  const salida: [string, T][] = [];
  for (const entrada of Array.isArray(valor) ? valor : []) {
    if (!Array.isArray(entrada) || entrada.length !== 2 || typeof entrada[0] !== "string") continue;
    const leido = leer(entrada[1]);
    if (leido !== null) salida.push([entrada[0], leido]);
  }
  return salida;
}

const leerValor = (v: unknown): ValorResumen | null =>
  esObjeto(v) ? { valor: numero(v.valor), oportunidades: numero(v.oportunidades) } : null;
const leerCasilla = (v: unknown): CasillaMatriz | null => (esObjeto(v) ? { manos: numero(v.manos), valor: numero(v.valor) } : null);

function leerFilaMezcla(v: unknown): [string, string, number | null, number] | null {
  if (!Array.isArray(v) || v.length !== 4 || !textoCorto(v[0], 3) || !textoCorto(v[1], 1)) return null;
  return [v[0], v[1], numero(v[2]), cuenta(v[3])];
}

export function leerDatosGuardados(valor: unknown): DatosGuardados | null {
  if (!esObjeto(valor)) return null;
  return {
    valores: pares(valor.valores, leerValor),
    rangos: pares(valor.rangos, (v) => (Array.isArray(v) ? pares(v, cuenta) : null)),
    matrices: pares(valor.matrices, (v) => (Array.isArray(v) ? pares(v, leerCasilla) : null)),
    mixtas: pares(valor.mixtas, (v) =>
      Array.isArray(v) ? v.map(leerFilaMezcla).filter((f): f is [string, string, number | null, number] => f !== null) : null,
    ),
  };
}

export function datosDeGuardados(guardados: DatosGuardados): DatosPagina {
  return {
    total: null,
    valores: new Map(guardados.valores),
    rangos: new Map(guardados.rangos.map(([c, p]) => [c, rangoCompleto(new Map(p))])),
    matrices: new Map(guardados.matrices.map(([k, p]) => [k, new Map(p)])),
    mixtas: new Map(guardados.mixtas.map(([k, filas]) => [k, filas.map(([mano, accion, tamano, veces]) => ({ mano, accion, tamano, veces }))])),
  };
}

// One count per hand-value class of the composition bar, in its order; missing ones are 0.
export function rangoCompleto(cuentas: ReadonlyMap<string, number> | readonly unknown[]): Map<string, number> {
  if (Array.isArray(cuentas)) return new Map(kClasesValor.map((c, i) => [c, cuenta(cuentas[i])]));
  const mapa = cuentas as ReadonlyMap<string, number>;
  return new Map(kClasesValor.map((c) => [c, mapa.get(c) ?? 0]));
}
