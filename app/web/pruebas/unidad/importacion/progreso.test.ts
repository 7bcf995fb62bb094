import { describe, expect, it, test } from "vitest";

import { celdasEncendidas, encendidas, kCeldas, kOrdenEncendido, valorAccesible } from "../../../src/importacion/llama";
import {
  fraccionProgreso,
  leerInforme,
  leerProgreso,
  leerResumen,
  leerUltimaImportacion,
} from "../../../src/importacion/progreso";

describe("fraccionProgreso", () => {
  test.each([
    ["lectura", 0, 145, 0],
    ["lectura", 145, 145, 0.6],
    ["lectura", 29, 145, 0.12],
    ["calculo", 0, 0, 0.9],
    ["calculo", 1500, 3000, 0.75],
    ["guardado", 0, 3000, 0.9],
    ["guardado", 3000, 3000, 1],
    ["guardado", 5, 3, 1],
    ["lectura", -4, 10, 0],
  ] as const)("%s %d/%d → %d", (fase, hechos, total, esperada) => {
    expect(fraccionProgreso({ fase, hechos, total })).toBeCloseTo(esperada, 12);
  });
});

describe("payloads from the back end", () => {
  test.each([
    [{ fase: "calculo", hechos: 1, total: 2 }, { fase: "calculo", hechos: 1, total: 2 }],
    [{ fase: "escritura", hechos: 1, total: 2 }, null],
    [{ fase: "lectura", hechos: Number.NaN, total: 2 }, null],
    [{ fase: "lectura", hechos: 1, total: Infinity }, null],
    [{ fase: "lectura", hechos: "1", total: 2 }, null],
    [null, null],
    [["lectura", 1, 2], null],
  ])("progress %j → %j", (payload, esperado) => {
    expect(leerProgreso(payload)).toEqual(esperado);
  });

  it("reads a summary, keeping ten error texts and dropping the rest of the junk", () => {
    const errores = Array.from({ length: 12 }, (_, i) => `a${i}.txt: linea 1: «x»`);
    expect(
      leerResumen({ archivos: 3, manosLeidas: 10, nuevas: 7, repetidas: "3", errores: -1, primerosErrores: [...errores, 5] }),
    ).toEqual({
      archivos: 3,
      manosLeidas: 10,
      nuevas: 7,
      repetidas: 0,
      errores: 0,
      primerosErrores: errores.slice(0, 10),
      torneosNuevos: 0,
    });
  });

  test.each([
    [null, null],
    [[], null],
    [
      {
        archivos: 12,
        nuevas: 5321,
        otrosJuegos: 358,
        fallidas: "10",
        resumenesFallidos: 2,
        jugadoresOmitidos: 7,
        resumenesConOmitidos: 1.5,
        sinTerminar: -4,
        noJugadas: 3,
        fallos: [
          { archivo: "/h/a.txt", lineas: ["mano 1, linea 3: falta el bote", 7] },
          { archivo: 5, lineas: ["x"] },
          "/h/b.txt",
          { archivo: "/h/c.xml" },
        ],
        fallosOmitidos: 37,
      },
      {
        archivos: 12,
        nuevas: 5321,
        repetidas: 0,
        torneosNuevos: 0,
        otrosJuegos: 358,
        otrasSalas: 0,
        fallidas: 0,
        resumenesFallidos: 2,
        jugadoresOmitidos: 7,
        resumenesConOmitidos: 1,
        ilegibles: 0,
        sinTerminar: 0,
        noJugadas: 3,
        fallos: [
          { archivo: "/h/a.txt", lineas: ["mano 1, linea 3: falta el bote"] },
          { archivo: "/h/c.xml", lineas: [] },
        ],
        fallosOmitidos: 37,
      },
    ],
  ])("report %j → %j", (payload, esperado) => {
    expect(leerInforme(payload)).toEqual(esperado);
  });

  it("reads the last automatic import only with its time and summary", () => {
    expect(leerUltimaImportacion(null)).toBeNull();
    expect(leerUltimaImportacion({ hora: "ayer", resumen: {} })).toBeNull();
    expect(leerUltimaImportacion({ hora: 1_700_000_000, resumen: { archivos: 2, nuevas: 5 } })?.resumen).toMatchObject({
      archivos: 2,
      nuevas: 5,
    });
  });
});

describe("the import flame", () => {
  it("has 98 lit cells of 169, 81 of flame and 17 of core", () => {
    expect(kCeldas).toHaveLength(169);
    expect(kOrdenEncendido).toHaveLength(98);
    expect(kOrdenEncendido.filter((c) => c.tipo === "llama")).toHaveLength(81);
    expect(kOrdenEncendido.filter((c) => c.tipo === "nucleo")).toHaveLength(17);
  });

  it("lights from the bottom row's centre outwards, left before right, then up", () => {
    expect(kOrdenEncendido.slice(0, 7).map((c) => [c.fila, c.columna])).toEqual([
      [12, 6],
      [12, 5],
      [12, 7],
      [12, 4],
      [12, 8],
      [12, 3],
      [12, 9],
    ]);
    expect(kOrdenEncendido[7]).toEqual({ fila: 11, columna: 6, tipo: "nucleo" });
    expect(kOrdenEncendido.at(-1)).toEqual({ fila: 0, columna: 6, tipo: "llama" });
  });

  test.each([
    [0, 0, 0],
    [0.5, 49, 50],
    [0.004, 0, 0],
    [0.006, 1, 1],
    [1, 98, 100],
    [1.7, 98, 100],
    [-1, 0, 0],
    [Number.NaN, 0, 0],
  ])("fraction %d lights %d cells, value %d", (fraccion, celdas, valor) => {
    expect(celdasEncendidas(fraccion)).toBe(celdas);
    expect(encendidas(fraccion).size).toBe(celdas);
    expect(valorAccesible(fraccion)).toBe(valor);
  });
});
