// One page setting: a JSON text under its versioned key in the settings mirror, read through its reader (which
// never fails and gives the default for a missing or unreadable value), written whole, and followed when another
// window changes it (the mirror raises a "storage" event for that key).
import { almacenEspejo, seguirCambios } from "../nucleo/espejo";

export interface AlmacenTexto {
  getItem(clave: string): string | null;
  setItem(clave: string, texto: string): void;
  // The settings mirror produces the text only when it reads or sends it.
  setItemPerezoso?(clave: string, producir: () => string): void;
}

export interface ClaveAjuste<T> {
  readonly clave: string;
  leer(): T;
  guardar(valor: T): void;
  // Calls `alCambiar` with the value read again after each change made elsewhere; gives back the removal.
  seguir(alCambiar: (valor: T) => void): () => void;
}

// `undefined` reaches the reader when there is no text or it is not JSON.
export function leerTexto(texto: string | null): unknown {
  if (texto === null) return undefined;
  try {
    return JSON.parse(texto) as unknown;
  } catch {
    return undefined;
  }
}

export function claveAjuste<T>(
  clave: string,
  lector: (valor: unknown) => T,
  almacen: AlmacenTexto = almacenEspejo,
): ClaveAjuste<T> {
  const leer = () => lector(leerTexto(almacen.getItem(clave)));
  return {
    clave,
    leer,
    guardar: (valor) => almacen.setItem(clave, JSON.stringify(valor)),
    seguir: (alCambiar) =>
      seguirCambios((cambiada) => {
        if (cambiada === clave || cambiada === null) alCambiar(leer());
      }),
  };
}
