// A named list kept as a setting: read through its reader when first asked for (so default names come out in the
// language the page chose), rewritten whole on every change, read again when another window changes it.
import { type Signal, signal } from "@preact/signals";

import { type AlmacenTexto, claveAjuste } from "../comun/clave_ajuste";

export interface ListaGuardada<T> {
  readonly clave: string;
  senal(): Signal<readonly T[]>;
  leer(): readonly T[];
  escribir(lista: readonly T[]): void;
}

export function listaGuardada<T>(
  clave: string,
  lector: (valor: unknown) => T[],
  almacen?: AlmacenTexto,
): ListaGuardada<T> {
  const ajuste = claveAjuste<readonly T[]>(clave, lector, almacen);
  let actual: Signal<readonly T[]> | null = null;
  const senal = () => {
    if (!actual) {
      const nueva = signal(ajuste.leer());
      ajuste.seguir((lista) => (nueva.value = lista));
      actual = nueva;
    }
    return actual;
  };
  return {
    clave,
    senal,
    leer: () => senal().value,
    escribir(lista) {
      ajuste.guardar(lista);
      senal().value = lector(JSON.parse(JSON.stringify(lista)));
    },
  };
}

// Named entries: the entry of the previous name keeps its place (a rename in place); the new name's old entry
// goes away; a new entry goes last. Null when the list is full.
export function guardarConNombre<T extends { nombre: string }>(
  actual: readonly T[],
  registro: T,
  anterior: string | null,
  maximo: number,
): T[] | null {
  const resto = actual.filter((e) => e.nombre !== registro.nombre && e.nombre !== anterior);
  if (resto.length >= maximo) return null;
  const sitio = anterior === null ? -1 : actual.findIndex((e) => e.nombre === anterior);
  const indice = sitio < 0 ? resto.length : Math.min(sitio, resto.length);
  resto.splice(indice, 0, registro);
  return resto;
}

// Rewritten only when an entry of that name is there.
export function borrarConNombre<T extends { nombre: string }>(lista: ListaGuardada<T>, nombre: string): void {
  const actual = lista.leer();
  if (actual.some((e) => e.nombre === nombre)) lista.escribir(actual.filter((e) => e.nombre !== nombre));
}
