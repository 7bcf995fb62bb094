import { describe, expect, it, test } from "vitest";

import {
  alternarCategoria,
  categoriasDe,
  coincide,
  mover,
  normalizarBusqueda,
} from "../../../src/estadisticas/categorias";
import {
  columnasMostradas,
  filasDeTabla,
  ordenarFilas,
  ordenNatural,
  siguienteOrden,
  tablaMarkdown,
} from "../../../src/estadisticas/informe";

describe("sorting", () => {
  const filas = [
    { grupo: "UTG", v: 5 },
    { grupo: "HJ", v: null },
    { grupo: "CO", v: 9 },
    { grupo: "BTN", v: 1 },
    { grupo: null, v: 100 },
  ];
  const valor = (f: (typeof filas)[number]) => f.v;

  test.each([
    [true, ["CO", "UTG", "BTN", "HJ", null]],
    [false, ["BTN", "UTG", "CO", "HJ", null]],
  ])("desc %s: rows without a value and the total stay last", (desc, esperado) => {
    expect(ordenarFilas(filas, { clave: "v", desc }, valor, "es").map((f) => f.grupo)).toEqual(esperado);
  });

  it("keeps the answer's order without a key, and compares texts by the language's collation", () => {
    expect(ordenarFilas(filas, null, valor, "es").map((f) => f.grupo)).toEqual(["UTG", "HJ", "CO", "BTN", null]);
    const textos = [{ grupo: "b" }, { grupo: "Á" }, { grupo: "a" }, { grupo: null }];
    expect(ordenarFilas(textos, { clave: "grupo", desc: false }, (f) => f.grupo, "es").map((f) => f.grupo)).toEqual([
      "a",
      "Á",
      "b",
      null,
    ]);
  });

  test.each([
    [null, "manos", { clave: "manos", desc: true }],
    [{ clave: "manos", desc: true }, "manos", { clave: "manos", desc: false }],
    [{ clave: "manos", desc: false }, "bb100", { clave: "bb100", desc: true }],
    [null, "grupo", { clave: "grupo", desc: false }],
    [{ clave: "grupo", desc: false }, "grupo", { clave: "grupo", desc: true }],
    // A third click: the grouping's own order again.
    [{ clave: "manos", desc: false }, "manos", null],
    [{ clave: "grupo", desc: true }, "grupo", null],
  ])("from %j a click on %s sorts %j", (actual, clave, esperado) => {
    expect(siguienteOrden(actual, clave)).toEqual(esperado);
  });

  test.each([
    ["posicion", true],
    ["stack", true],
    ["dia", true],
    ["jugadores", true],
    ["bote_preflop", true],
    ["tam_flop", true],
    ["frente_preflop", true],
    ["gruposMano", true],
    ["mano", false],
    ["linea_flop", false],
    ["board_palos", false],
  ])("grouping %s keeps its answer's order under the group column: %s", (agrupacion, natural) => {
    expect(ordenNatural(agrupacion)).toBe(natural);
  });
});

describe("Markdown copy", () => {
  it("keeps the table valid with bars and backslashes in cells, and pads short rows", () => {
    const texto = tablaMarkdown(
      ["Posición ▼", "Manos"],
      [["A|B", "1"], ["fin\\", "2", "x"], ["  dos   espacios ", ""]],
      "talvex-tracker://filtro/abc",
      "Abrir este informe en Talvex Tracker",
    );
    expect(texto).toBe(
      "| Posición | Manos |  |\n" +
        "| :--- | ---: | ---: |\n" +
        "| A\\|B | 1 |  |\n" +
        "| fin\\\\ | 2 | x |\n" +
        "| dos espacios |  |  |\n" +
        "\n[Abrir este informe en Talvex Tracker](talvex-tracker://filtro/abc)\n",
    );
    expect(tablaMarkdown(["a"], [], null, "x")).toBe("| a |\n| :--- |\n");
  });
});

describe("rows asked for the statistics' counts", () => {
  it("gives each statistic the back end's percentage and the asked action profits at their catalogue places", () => {
    const fila = { grupo: "BTN", manos: 3, neto: 15, netoBb: 1.5, bb100: 50, netoEv: 15, bb100Ev: 50, af: null };
    const resto = { afCalles: [null, null, null], afqCalles: [null, null, null], ganadas: 1, showdowns: 0, ganadasShowdown: 0 };
    const [tabla] = filasDeTabla(
      [{ ...fila, ...resto, contadores: [1, 3, 0, 0, 2, 2], beneficios: [[1.5, -0.25], [null, 0]] }],
      [2, 0],
    );
    expect(tabla).toEqual({
      ...fila,
      ...resto,
      estadisticas: [
        // 1 × 100 ÷ 3 as the whole row writes it: 33.333333333333336, not 33.33333333333333 (1 ÷ 3 × 100).
        { hechos: 1, oportunidades: 3, porcentaje: 33.333333333333336, beneficioHecho: null, beneficioNo: 0 },
        { hechos: 0, oportunidades: 0, porcentaje: null, beneficioHecho: null, beneficioNo: null },
        { hechos: 2, oportunidades: 2, porcentaje: 100, beneficioHecho: 1.5, beneficioNo: -0.25 },
      ],
    });
  });

  it("puts the statistics asked by name at their catalogue places, and leaves the others out", () => {
    const fila = { grupo: null, manos: 3, neto: 0, netoBb: 0, bb100: 0, netoEv: 0, bb100Ev: 0, af: null };
    const resto = { afCalles: [null, null, null], afqCalles: [null, null, null], ganadas: 1, showdowns: 0, ganadasShowdown: 0 };
    const [tabla] = filasDeTabla([{ ...fila, ...resto, contadores: [1, 2, 3, 3], beneficios: [[0.5, -1]] }], [4], [1, 4]);
    expect(tabla.estadisticas[0]).toBeUndefined();
    expect(tabla.estadisticas[1]).toEqual({ hechos: 1, oportunidades: 2, porcentaje: 50, beneficioHecho: null, beneficioNo: null });
    expect(tabla.estadisticas[4]).toEqual({ hechos: 3, oportunidades: 3, porcentaje: 100, beneficioHecho: 0.5, beneficioNo: -1 });
  });
});

describe("shown columns", () => {
  it("keeps fixed columns and catalogue codes in the preference's order", () => {
    const catalogo = [
      { codigo: "vpip", nombre: "VPIP", calleTamano: null },
      { codigo: "pfr", nombre: "PFR", calleTamano: null },
    ];
    expect(columnasMostradas(["pfr", "nada", "fichas_ev", "vpip", "pfr"], catalogo)).toEqual([
      { codigo: "pfr", indice: 1 },
      { codigo: "fichas_ev" },
      { codigo: "vpip", indice: 0 },
    ]);
  });
});

describe("column chooser", () => {
  test.each([
    ["3 bet", ["3-Bet", "3bet", "Re-raise preflop", "3-Bet y más"], false],
    ["pagas", ["Call a c-bet", "ccbet_f", "Pagas la apuesta de continuación", "Flop"], true],
    ["  posición ", ["Robo", "robo", "Sube desde una posicion tardía", "Robo de ciegas"], true],
    ["", ["x"], true],
  ])("%j over %j matches: %s", (busqueda, textos, esperado) => {
    expect(coincide(normalizarBusqueda(busqueda), textos)).toBe(esperado);
  });

  it("adds only a category's missing codes at the end, and removes all of a full one", () => {
    const showdown = categoriasDe(["vpip", "wtsd", "wsd", "wwsf"]).find((c) => c.clave === "categoria.showdown");
    expect(showdown?.codigos).toEqual(["wtsd", "wsd", "wwsf"]);
    const con = alternarCategoria(["vpip", "wsd"], showdown?.codigos ?? []);
    expect(con).toEqual(["vpip", "wsd", "wtsd", "wwsf"]);
    expect(alternarCategoria(con, showdown?.codigos ?? [])).toEqual(["vpip"]);
  });

  it("puts unlisted codes in Otras and hides empty categories", () => {
    expect(categoriasDe(["fichas", "nuevo", "vpip", "otro"]).map((c) => [c.clave, c.codigos])).toEqual([
      ["categoria.resultado", ["fichas"]],
      ["categoria.preflop", ["vpip"]],
      ["categoria.otras", ["nuevo", "otro"]],
    ]);
  });

  test.each([
    [1, -1, ["b", "a", "c"]],
    [1, 1, ["a", "c", "b"]],
    [0, -1, ["a", "b", "c"]],
    [2, 1, ["a", "b", "c"]],
  ] as const)("moves item %i by %i", (i, paso, esperado) => {
    expect(mover(["a", "b", "c"], i, paso)).toEqual(esperado);
  });
});
