import { vi } from "vitest";

import type { AlmacenTexto } from "../../../src/comun/clave_ajuste";

// What another window's write looks like to this one: the mirror's copy changes and a "storage" event follows.
export function guardadoFuera(clave: string, valor: unknown): void {
  if (valor === undefined) localStorage.removeItem(clave);
  else localStorage.setItem(clave, typeof valor === "string" ? valor : JSON.stringify(valor));
  window.dispatchEvent(new StorageEvent("storage", { key: clave }));
}

export function almacenado(clave: string): unknown {
  const texto = localStorage.getItem(clave);
  return texto === null ? null : JSON.parse(texto);
}

// A settings store of its own, with its texts in view and its writes counted.
export function almacenFalso(inicial: Record<string, string> = {}) {
  const datos = new Map(Object.entries(inicial));
  const almacen: AlmacenTexto = {
    getItem: (c) => datos.get(c) ?? null,
    setItem: vi.fn((c: string, t: string) => void datos.set(c, t)),
  };
  return { datos, almacen };
}
