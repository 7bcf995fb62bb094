import { describe, expect, it } from "vitest";

import { leerStackMedida, marcasMostradas, modoFechaMostrado, ponerMarcas, ponerSpot, rangoDias } from "../../../src/filtros/barra";
import { inicioDia } from "../../../src/filtros/fechas";
import { filtroPorDefecto } from "../../../src/filtros/filtro";

describe("the custom stack fields", () => {
  it.each([
    ["20", "", { min: 20, max: null }],
    ["", "", { min: null, max: null }],
    ["", "12,5", { min: null, max: 12.5 }],
    [" 0 ", "8", { min: 0, max: 8 }],
    ["20", "10", null],
    ["10", "10", null],
    ["-1", "", null],
    ["abc", "5", null],
    ["Infinity", "", null],
    ["1e400", "", null],
  ])("Desde %j, Hasta %j → %j", (desde, hasta, esperado) => {
    expect(leerStackMedida(desde, hasta)).toEqual(esperado);
  });
});

describe("the day fields", () => {
  const dia = (t: string, k = 0) => inicioDia(t, k);
  it.each([
    ["dia", "2024-03-09", "", { desde: dia("2024-03-09"), hasta: dia("2024-03-09", 1) }],
    ["desde", "2024-03-09", "2024-03-20", { desde: dia("2024-03-09"), hasta: null }],
    // A first day only filters from that day on.
    ["entre", "2024-03-09", "", { desde: dia("2024-03-09"), hasta: null }],
    ["entre", "2024-03-09", "2024-03-09", { desde: dia("2024-03-09"), hasta: dia("2024-03-09", 1) }],
    ["entre", "2024-03-09", "2024-03-08", null],
    ["entre", "", "2024-03-08", null],
    ["dia", "2024-02-30", "", null],
  ] as const)("%s %j–%j", (modo, primero, ultimo, esperado) => {
    expect(rangoDias(modo, primero, ultimo)).toEqual(esperado);
  });

  // The fields show for the mode picked: on a filter without dates its first day is yet to be typed.
  it.each([
    ["no date", {}, "entre", "entre"],
    ["no date, none picked", {}, null, ""],
    ["a day", { desdeUtc: dia("2024-03-09"), hastaUtc: dia("2024-03-09", 1) }, "desde", "desde"],
    ["a shortcut", { fechaAtajo: "mes" }, "entre", "mes"],
  ] as const)("%s, %s picked → %j", (_caso, fechas, elegido, esperado) => {
    expect(modoFechaMostrado({ ...filtroPorDefecto(), ...fechas }, elegido)).toBe(esperado);
  });
});

describe("the spot and tag choices", () => {
  it("puts the spot first, keeps the chained ones, and removes only the first for none", () => {
    const encadenado = { codigo: "cbet_f", estado: "hecho" as const };
    const lista = [{ codigo: "3bet", estado: "oportunidad" as const }, encadenado];
    expect(ponerSpot(lista, { codigo: "rfi", estado: "no" })).toEqual([{ codigo: "rfi", estado: "no" }, encadenado]);
    expect(ponerSpot(lista, null)).toEqual([encadenado]);
    expect(ponerSpot([], { codigo: "rfi", estado: "hecho" })).toEqual([{ codigo: "rfi", estado: "hecho" }]);
  });

  it.each([
    ["marcadas", { marcadas: true, conNota: false, etiquetas: [] }],
    ["nota", { marcadas: false, conNota: true, etiquetas: [] }],
    ["etiqueta:7", { marcadas: false, conNota: false, etiquetas: [7] }],
    ["todos", { marcadas: false, conNota: false, etiquetas: [] }],
  ])("%s sets the three fields and reads back", (eleccion, campos) => {
    const f = { ...filtroPorDefecto("yo"), marcadas: true, conNota: true, etiquetas: [1, 2] };
    ponerMarcas(f, eleccion);
    expect({ marcadas: f.marcadas, conNota: f.conNota, etiquetas: f.etiquetas }).toEqual(campos);
    expect(marcasMostradas(f)).toBe(eleccion);
  });

  it("shows two tags from a link as all hands while they still filter", () => {
    expect(marcasMostradas({ ...filtroPorDefecto(), etiquetas: [1, 2] })).toBe("todos");
  });
});
