// Small rules shared by the readers of records that come from outside the running page.

export type Objeto = Record<string, unknown>;

export function esObjeto(valor: unknown): valor is Objeto {
  return typeof valor === "object" && valor !== null && !Array.isArray(valor);
}

// Lengths are counted in characters, not UTF-16 units.
export function largo(texto: string): number {
  let n = 0;
  for (const _ of texto) n++;
  return n;
}

export function cortar(texto: string, maximo: number): string {
  return largo(texto) <= maximo ? texto : [...texto].slice(0, maximo).join("");
}

export function textoHasta(valor: unknown, maximo: number): valor is string {
  return typeof valor === "string" && largo(valor) <= maximo;
}

export function enteroEntre(valor: unknown, minimo: number, maximo: number): valor is number {
  return Number.isInteger(valor) && (valor as number) >= minimo && (valor as number) <= maximo;
}

export function finito(valor: unknown): valor is number {
  return typeof valor === "number" && Number.isFinite(valor);
}

export function finitoONulo(valor: unknown): number | null {
  return finito(valor) ? valor : null;
}

// A colour written "#rrggbb".
export const esColor = (v: unknown): v is string => typeof v === "string" && /^#[0-9a-fA-F]{6}$/.test(v);

// A count: a positive number cut to a whole one, anything else 0.
export const cuenta = (v: unknown) => (typeof v === "number" && Number.isFinite(v) && v > 0 ? Math.trunc(v) : 0);

// The records of a list, anything that is no object left out.
export const filas = (v: unknown): Record<string, unknown>[] =>
  Array.isArray(v) ? v.filter((e): e is Record<string, unknown> => typeof e === "object" && e !== null) : [];

export function lista(valor: unknown, maximo = 169): unknown[] {
  return Array.isArray(valor) ? valor.slice(0, maximo) : [];
}

// The elements that pass, without repeats (the first kept).
export function unicos<T>(valores: readonly unknown[], valido: (v: unknown) => v is T): T[] {
  const vistos = new Set<T>();
  for (const v of valores) if (valido(v)) vistos.add(v);
  return [...vistos];
}

export function entre<T extends string | number>(permitidos: readonly T[]) {
  return (valor: unknown): valor is T => (permitidos as readonly unknown[]).includes(valor);
}

// Named lists kept as settings: entries that read, with a non-empty name not seen before, up to the limit.
export function listaConNombres<T extends { nombre: string }>(
  valor: unknown,
  leer: (entrada: unknown) => T | null,
  maximo: number,
): T[] {
  const vistos = new Set<string>();
  const salida: T[] = [];
  for (const entrada of Array.isArray(valor) ? valor : []) {
    if (salida.length >= maximo) break;
    const leida = leer(entrada);
    if (!leida) continue;
    const nombre = leida.nombre.trim();
    if (nombre === "" || vistos.has(nombre)) continue;
    vistos.add(nombre);
    salida.push({ ...leida, nombre });
  }
  return salida;
}

// Lenient readers of a record's fields, for answers of our own back end: a missing or mistyped field reads as
// the empty value instead of failing the record.
export const numeroOCero = (v: unknown): number => (finito(v) ? v : 0);
export const numeroONulo = (v: unknown): number | null => (finito(v) ? v : null);
export const textoOVacio = (v: unknown): string => (typeof v === "string" ? v : "");
export const textoONulo = (v: unknown): string | null => (typeof v === "string" ? v : null);
