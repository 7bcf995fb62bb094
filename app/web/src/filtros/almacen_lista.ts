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
