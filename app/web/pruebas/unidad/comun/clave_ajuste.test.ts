import { describe, expect, it } from "vitest";

import { claveAjuste } from "../../../src/comun/clave_ajuste";

const kClave = "talvex-tracker.prueba.v1";

function almacen(inicial: Record<string, string> = {}) {
  const textos = new Map(Object.entries(inicial));
  return {
    textos,
    getItem: (clave: string) => textos.get(clave) ?? null,
    setItem: (clave: string, texto: string) => void textos.set(clave, texto),
  };
}

const lector = (valor: unknown) => (typeof valor === "number" ? valor : -1);

describe("claveAjuste", () => {
  it.each<[string, Record<string, string>, number]>([
    ["no text", {}, -1],
    ["text that is not JSON", { [kClave]: "{" }, -1],
    ["a value the reader refuses", { [kClave]: '"7"' }, -1],
    ["a value the reader takes", { [kClave]: "7" }, 7],
  ])("reads %s through its reader", (_caso, inicial, esperado) => {
    expect(claveAjuste(kClave, lector, almacen(inicial)).leer()).toBe(esperado);
  });

  it("writes JSON and follows changes of its own key only, until removed", () => {
    const a = almacen();
    const ajuste = claveAjuste(kClave, lector, a);
    ajuste.guardar(3);
    expect(a.textos.get(kClave)).toBe("3");
    const vistos: number[] = [];
    const quitar = ajuste.seguir((v) => vistos.push(v));
    a.textos.set(kClave, "4");
    window.dispatchEvent(new StorageEvent("storage", { key: "talvex-tracker.otra.v1" }));
    window.dispatchEvent(new StorageEvent("storage", { key: kClave }));
    window.dispatchEvent(new StorageEvent("storage", { key: null }));
    quitar();
    window.dispatchEvent(new StorageEvent("storage", { key: kClave }));
    expect(vistos).toEqual([4, 4]);
  });
});
