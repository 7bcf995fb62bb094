import { readFileSync } from "node:fs";
import { join } from "node:path";

import { beforeEach, describe, expect, it, test, vi } from "vitest";

const pedidas: string[][] = [];
let fallar = false;
vi.mock("../../../src/nucleo/puente", async (original) => ({
  ...(await original<object>()),
  invocar: vi.fn(async (comando: string, args: { formulas: string[] }) => {
    if (comando !== "analizar_formulas") throw new Error(comando);
    pedidas.push(args.formulas);
    if (fallar) throw "demasiadas formulas";
    return args.formulas.map(() => ({ programa: [{ t: "num", n: 1 }], variables: [], propias: [], error: null }));
  }),
}));

const {
  analisisFormulas,
  analizarPendientes,
  cambiarIds,
  codigosDeFormula,
  evaluarFormula,
  formulaGuardable,
  formulaVisible,
  idsReferenciados,
  mostrarValor,
  posicionVisible,
  valorFormula,
  variablesDeFilaHud,
  variablesDeFilaInforme,
  variablesDeTorneos,
} = await import("../../../src/estadisticas/formulas");
type FormulaAnalizada = import("../../../src/estadisticas/formulas").FormulaAnalizada;
type NodoFormula = import("../../../src/estadisticas/formulas").NodoFormula;

// Answers of the real `analizar_formulas` (recorded with talvex-dev cmd analizar_formulas), by formula text.
const grabadas = JSON.parse(
  readFileSync(join(import.meta.dirname, "testdata/formulas_analizadas.json"), "utf8"),
) as Record<string, FormulaAnalizada>;

function programa(texto: string): NodoFormula[] {
  const analisis = grabadas[texto];
  if (!analisis || analisis.error) throw new Error(`no recorded program for ${texto}`);
  return analisis.programa;
}

const variables =
  (valores: Record<string, number | null>) =>
  (nombre: string): number | null | undefined =>
    valores[nombre];

describe("evaluarFormula", () => {
  test.each([
    ["100 * bb / hands", { bb: 12, hands: 0 }, null],
    ["100 * bb / hands", { bb: 12, hands: 400 }, 3],
    ["bb / 0", { bb: 12 }, null],
    ["if(hands > 100; bb; 0)", { hands: 50, bb: 7 }, 0],
    ["if(hands > 100; bb; 0)", { hands: 150, bb: 7 }, 7],
    ["if(-1; hands; bb)", { hands: 3, bb: 9 }, 3],
    ["if(tournaments; hands; bb)", { tournaments: null, hands: 3, bb: 9 }, null],
    // The branch not taken may be missing.
    ["if(hands > 100; bb; 0)", { hands: 50 }, 0],
    ["min(3; chips)", {}, null],
    ["max(3; chips; 1)", { chips: 2 }, 3],
    ["abs(chipsev)", {}, null],
    ["abs(-won)", { won: 4 }, 4],
    ["hands * hands * hands", { hands: 1e200 }, null],
    ["hands = 2", { hands: 2 }, 1],
    ["hands <> 2", { hands: 2 }, 0],
    ["pct(pfr) * pct(4bet) / 100", { "cases:pfr": 20, "opps:pfr": 100, "cases:4bet": 5, "opps:4bet": 50 }, 2],
    ["3bet", { "cases:3bet": 1, "opps:3bet": 0 }, null],
  ])("%s over %j gives %s", (texto, valores, esperado) => {
    expect(evaluarFormula(programa(texto), variables(valores))).toBe(esperado);
  });

  test.each<[string, NodoFormula[]]>([
    ["two values left", [{ t: "num", n: 1 }, { t: "num", n: 2 }]],
    ["underflow", [{ t: "num", n: 1 }, { t: "op", o: "+" }]],
    ["neg of nothing", [{ t: "op", o: "neg" }]],
    ["unknown operator", [{ t: "num", n: 1 }, { t: "num", n: 2 }, { t: "op", o: "^" }]],
    ["unknown function", [{ t: "num", n: 1 }, { t: "fn", f: "sqrt", n: 1 }]],
    ["if with two values", [{ t: "num", n: 1 }, { t: "num", n: 2 }, { t: "fn", f: "if", n: 2 }]],
    ["function of no values", [{ t: "num", n: 1 }, { t: "fn", f: "abs", n: 0 }]],
    ["more arguments than values", [{ t: "num", n: 1 }, { t: "fn", f: "max", n: 2 }]],
    ["empty program", []],
  ])("%s gives null", (_, nodos) => {
    expect(evaluarFormula(nodos, () => 1)).toBeNull();
  });
});

const fila = {
  manos: 200,
  ganadas: 50,
  showdowns: 30,
  ganadasShowdown: 18,
  neto: 12345,
  netoEv: -500,
  netoBb: 20,
  bb100Ev: 5,
  estadisticas: [
    { hechos: 40, oportunidades: 190 },
    { hechos: 30, oportunidades: 190 },
  ],
};
const codigos = ["vpip", "pfr"];

describe("row variables", () => {
  it("reads a report row", () => {
    const leer = variablesDeFilaInforme(fila, codigos, { propias: new Map([["abc", [3, 9]]]), torneos: 4 });
    expect(
      ["hands", "won", "sd", "won_sd", "chips", "chipsev", "bb", "bbev", "tournaments", "buyin", "prizes"].map(leer),
    ).toEqual([200, 50, 30, 18, 123.45, -5, 20, 10, 4, undefined, undefined]);
    expect(["cases:pfr", "opps:vpip", "cases:#abc", "opps:#abc", "cases:3bet", "opps:#zz", "otro:vpip"].map(leer)).toEqual(
      [30, 190, 3, 9, undefined, undefined, undefined],
    );
  });

  it("gives bbev no value when the row has no EV rate, although bb has one", () => {
    const leer = variablesDeFilaInforme({ ...fila, bb100Ev: null }, codigos);
    expect(leer("bbev")).toBeNull();
    expect(leer("bb")).toBe(20);
    expect(leer("tournaments")).toBeNull();
  });

  it("reads a HUD row, where won and chipsev have no value", () => {
    const hud = { manos: 90, netoBb: -4, netoSd: 300, netoNosd: -100, contadores: [[5, 80], [2, 70]], propias: { x1: [1, 2] } };
    const leer = variablesDeFilaHud(hud, codigos);
    expect(["hands", "bb", "chips", "won", "chipsev", "cases:pfr", "opps:#x1"].map(leer)).toEqual([
      90, -4, 2, undefined, undefined, 2, 2,
    ]);
    expect(variablesDeFilaHud({ ...hud, netoSd: null }, codigos)("chips")).toBeNull();
    expect(evaluarFormula(programa("abs(chipsev)"), leer)).toBeNull();
  });

  it("reads a group of tournaments", () => {
    const grupo = {
      torneos: [{}, {}, {}],
      manos: { manos: 10, ganadas: 2, showdowns: 1, ganadasShowdown: 1, netoBb: 3, netoEvBb: 4, neto: 500, netoEv: 600, contadores: [[1, 5], [0, 5]] },
      coste: 3300,
      premios: 10000,
    };
    const leer = variablesDeTorneos(grupo, codigos);
    expect(["tournaments", "buyin", "prizes", "chips", "chipsev", "bbev", "cases:vpip", "opps:#a"].map(leer)).toEqual([
      3, 33, 100, 5, 6, 4, 1, undefined,
    ]);
  });
});

describe("codigosDeFormula", () => {
  it("lists the catalogue codes a formula counts, not its custom references", () => {
    const analisis: FormulaAnalizada = {
      programa: [],
      variables: ["hands", "cases:vpip", "opps:vpip", "cases:#abc", "opps:3bet"],
      propias: ["abc"],
      error: null,
    };
    expect(codigosDeFormula(analisis)).toEqual(["vpip", "3bet"]);
    expect(codigosDeFormula({ ...analisis, error: { codigo: "vacia", posicion: null, detalle: null, sugerencia: null } })).toEqual([]);
    expect(codigosDeFormula(undefined)).toEqual([]);
  });
});

describe("custom-statistic references", () => {
  const propias = [
    { id: "a1", nombre: "C-bet 3bet", tipo: "filtros" },
    { id: "b2", nombre: "Raro ] nombre", tipo: "filtros" },
    { id: "c3", nombre: "Mi fórmula", tipo: "formula" },
  ];

  it("finds and renames ids", () => {
    expect(idsReferenciados("[#a1] + [#b2] * [#a1] + [#X]")).toEqual(["a1", "b2"]);
    expect(cambiarIds("[#a1] + [#b2]", new Map([["a1", "zz"]]))).toEqual("[#zz] + [#b2]");
  });

  it("shows names a display form can carry, and follows a rename through the id", () => {
    expect(formulaVisible("[#a1] * 2 + [#b2] + [#c3] + [#no]", propias)).toBe("[C-bet 3bet] * 2 + [#b2] + [#c3] + [#no]");
    const renombradas = [{ ...propias[0], nombre: "C-bet en 3bet" }];
    expect(formulaVisible(formulaGuardable("[c-bet 3BET ] / 2", propias).formula, renombradas)).toBe("[C-bet en 3bet] / 2");
  });

  test.each([
    ["[C-bet 3bet] + hands", { formula: "[#a1] + hands", falta: null }],
    ["[No existe ] + [#b2] + [Tampoco]", { formula: "[No existe ] + [#b2] + [Tampoco]", falta: "No existe" }],
    ["[Mi fórmula]", { formula: "[Mi fórmula]", falta: "Mi fórmula" }],
    ["[] + 1", { formula: "[] + 1", falta: null }],
  ])("stores %s", (texto, esperado) => {
    expect(formulaGuardable(texto, propias)).toEqual(esperado);
  });

  it("maps an error position of the stored form into the display form", () => {
    expect(posicionVisible("[#a1] + )", 8, propias)).toBe("[C-bet 3bet] + ".length);
  });
});

describe("mostrarValor", () => {
  test.each([
    [12.345, "bb", 1, "es", "+12,3 bb"],
    [-3, "chips", 0, "es", "-3"],
    [3, "chips", 0, "en", "+3"],
    [50, "porcentaje", 0, "es", "50 %"],
    [null, "bb", 1, "es", "–"],
    [Number.POSITIVE_INFINITY, "numero", 1, "es", "–"],
    [1.23456, "numero", 2.7, "en", "1.23"],
    [1.23456, "numero", 7, "en", "1.235"],
    [1.5, "numero", -1, "en", "2"],
    [0, "bb", 1, "en", "0.0 bb"],
  ])("%s as %s with %s decimals in %s", (valor, formato, decimales, idioma, esperado) => {
    expect(mostrarValor(valor, formato, decimales, idioma)).toBe(esperado);
  });
});

describe("analizarPendientes", () => {
  beforeEach(() => {
    analisisFormulas.value = new Map();
    pedidas.length = 0;
    fallar = false;
  });

  it("asks only for new distinct texts, at most 1,000 at a time", async () => {
    const textos = Array.from({ length: 1500 }, (_, i) => `hands + ${i}`);
    await analizarPendientes(["", ...textos, textos[0]]);
    expect(pedidas.map((p) => p.length)).toEqual([1000]);
    expect(pedidas[0][0]).toBe("hands + 0");
    await analizarPendientes(textos);
    expect(pedidas.map((p) => p.length)).toEqual([1000, 500]);
    await analizarPendientes(textos);
    expect(pedidas).toHaveLength(2);
    expect(valorFormula("hands + 1499", () => 0)).toBe(1);
    expect(valorFormula("nunca pedida", () => 0)).toBeNull();
  });

  it("waits for a text already asked for instead of asking again", async () => {
    const primera = analizarPendientes(["hands", "bb"]);
    await analizarPendientes(["bb", "sd"]);
    expect(pedidas).toEqual([["hands", "bb"], ["sd"]]);
    expect(valorFormula("bb", () => 0)).toBe(1);
    await primera;
  });

  it("empties the cache before it would pass 2,000 entries", async () => {
    await analizarPendientes(Array.from({ length: 1000 }, (_, i) => `a${i}`));
    await analizarPendientes(Array.from({ length: 1000 }, (_, i) => `b${i}`));
    expect(analisisFormulas.value.size).toBe(2000);
    await analizarPendientes(["c"]);
    expect([...analisisFormulas.value.keys()]).toEqual(["c"]);
  });

  it("leaves the cache as it was when the call fails", async () => {
    await analizarPendientes(["hands"]);
    const antes = analisisFormulas.value;
    fallar = true;
    await analizarPendientes(["bb"]);
    expect(analisisFormulas.value).toBe(antes);
    expect(valorFormula("bb", () => 2)).toBeNull();
  });

  it("gives no value for a formula whose analysis failed", () => {
    analisisFormulas.value = new Map([
      ["hands /", { programa: [], variables: [], propias: [], error: { codigo: "faltaValor", posicion: 7, detalle: null, sugerencia: null } }],
    ]);
    expect(valorFormula("hands /", () => 1)).toBeNull();
  });
});
