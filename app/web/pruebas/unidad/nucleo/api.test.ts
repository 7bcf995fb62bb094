import { readFileSync, readdirSync, statSync } from "node:fs";
import { join } from "node:path";

import { describe, expect, it, vi } from "vitest";

const invocados: string[] = [];
const enviar = async (comando: string) => {
  invocados.push(comando);
  return null;
};
vi.mock("../../../src/nucleo/puente", () => ({
  invocar: vi.fn(enviar),
  invocarAlSalir: vi.fn(enviar),
  escuchar: vi.fn(async () => () => {}),
}));

const { api } = await import("../../../src/nucleo/api");
const { consultas } = await import("../../../src/filtros/consultas");

const raiz = join(import.meta.dirname, "../../..");

// The dispatcher's table of command names.
function comandosDelDespachador(): string[] {
  const fuente = readFileSync(join(raiz, "../backend/comandos/despachador.cpp"), "utf8");
  return [...fuente.matchAll(/\b(?:a?sincrono|consulta)\("([a-z0-9_]+)"/g)].map((m) => m[1]);
}

const camel = (nombre: string) => nombre.replace(/_([a-z0-9])/g, (_, c: string) => c.toUpperCase());

describe("api", () => {
  it("with the filter commands has one camelCase member for every command but the store's and tipos_jugadores", async () => {
    // One value that every member can shape: a list that also carries a filter's subject and a group's parts.
    const universal = Object.assign([], { jugador: "", alias: null, calle: "flop", bloques: [], grupos: [] });
    const porComando = new Map<string, string[]>();
    for (const [miembro, funcion] of Object.entries({ ...api, ...consultas })) {
      invocados.length = 0;
      await (funcion as (...a: unknown[]) => Promise<unknown>)(universal, universal, universal, universal, universal);
      expect(invocados, miembro).toHaveLength(1);
      porComando.set(invocados[0], [...(porComando.get(invocados[0]) ?? []), miembro]);
    }
    const esperados = comandosDelDespachador().filter((c) => c !== "tipos_jugadores" && !c.startsWith("almacen_"));
    expect(esperados.length).toBe(89);
    expect([...porComando.keys()].sort()).toEqual([...esperados].sort());
    for (const comando of esperados) expect(porComando.get(comando), comando).toEqual([camel(comando)]);
  });
});

describe("page code", () => {
  it("never turns text into markup", () => {
    const prohibido = /\b(innerHTML|outerHTML|dangerouslySetInnerHTML|insertAdjacentHTML|document\.write)\b/;
    const archivos = (carpeta: string): string[] =>
      readdirSync(carpeta).flatMap((n) => {
        const ruta = join(carpeta, n);
        return statSync(ruta).isDirectory() ? archivos(ruta) : [ruta];
      });
    const culpables = archivos(join(raiz, "src")).filter((a) => prohibido.test(readFileSync(a, "utf8")));
    expect(culpables).toEqual([]);
  });
});
