import { describe, expect, it } from "vitest";

import { catalogo } from "../../../src/textos/catalogo";
import { kIdiomas } from "../../../src/textos/tipos";
import { kClaves } from "./claves";

// Texts the pages show that the catalogue's list lacks.
const kPropias: Readonly<Record<string, readonly string[]>> = {
  cuenta: ["entrar", "salir", "sinConexion", "foto"],
};
const kTodas = { ...kClaves, ...kPropias };

const marcas = (texto: string) => [...texto.matchAll(/\{([A-Za-z0-9_]+)\}/g)].map((m) => m[1]).sort();
const espacio = (clave: string) => clave.slice(0, clave.indexOf("."));

describe("the catalogue", () => {
  const es = catalogo.es;

  it.each(kIdiomas.filter((i) => i !== "es"))("%s has the Spanish keys and placeholders", (idioma) => {
    const tabla = catalogo[idioma];
    expect([...tabla.keys()].sort()).toEqual([...es.keys()].sort());
    for (const [clave, texto] of es) expect(marcas(tabla.get(clave) ?? ""), clave).toEqual(marcas(texto));
  });

  it.each(kIdiomas)("%s has no empty text", (idioma) => {
    const vacias = [...catalogo[idioma]].filter(([, texto]) => texto.trim() === "").map(([clave]) => clave);
    expect(vacias).toEqual([]);
  });

  it("every namespace present is known", () => {
    const desconocidos = [...new Set([...es.keys()].map(espacio))].filter((ns) => kTodas[ns] === undefined);
    expect(desconocidos).toEqual([]);
  });

  it.each(Object.keys(kTodas))("namespace %s is whole", (ns) => {
    const faltan = kTodas[ns].filter((resto) => !es.has(`${ns}.${resto}`));
    expect(faltan).toEqual([]);
  });
});
