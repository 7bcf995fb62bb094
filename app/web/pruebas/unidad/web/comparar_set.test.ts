import { describe, expect, it, test } from "vitest";

import { kManos169 } from "../../../src/comun/clases_mano";
import { TalvexFormato } from "../../../src/intercambio/formato-talvex";
import {
  codigoPracticaFugas,
  compararSet,
  type Contador,
  contadoresPorMano,
  leerAjusteComparar,
  leerSet,
  leerSetsCuenta,
  leyendasPorDefecto,
  listasFueraSet,
  type TablaSet,
} from "../../../src/web/comparar_set";

const leyendas = [
  { id: "RAISE", label: "Subir", color: "#e5484d" },
  { id: "CALL", label: "", color: "verde" },
  { id: "FOLD", label: "Fold", color: "#2a2a2a" },
  { id: " N/a ", label: "N/A", color: "#000000" },
];

// One spot, one subcategory, one table with the given hand entries.
function set(rangos: unknown[], grupo: Record<string, unknown> = { id: "General", leyendas }) {
  return {
    spots: [
      {
        id: "rfi",
        nombre: "RFI",
        subcategorias: [{ id: 7, nombre: "BTN", leyendaGroupId: "", tablas: [{ id: "t1", titulo: "100bb", rangos }] }],
      },
    ],
    leyendaGroups: [{ id: "otro", leyendas: [{ id: "X", label: "X", color: "#111111" }] }, grupo],
  };
}

const unaTabla = (rangos: unknown[]) => leerSet(set(rangos))[0];
const mezcla = (t: TablaSet, mano: string) => Object.fromEntries([...(t.manos.get(mano) ?? new Map())].map(([l, p]) => [l, Math.round(p * 100) / 100]));

describe("reading a set", () => {
  it("names tables after spot, subcategory and table, and reads the subcategory's legend group", () => {
    const [t] = leerSet(set([]));
    expect(t.clave).toBe("rfi||7||t1");
    expect(t.titulo).toBe("RFI · BTN · 100bb");
    // An empty label is the id; a colour that is not "#" and six hex digits is grey.
    expect(t.leyendas.map((l) => [l.id, l.label, l.color])).toEqual([
      ["RAISE", "Subir", "#e5484d"],
      ["CALL", "CALL", "#888888"],
      ["FOLD", "Fold", "#2a2a2a"],
      [" N/a ", "N/A", "#000000"],
    ]);
    expect(leyendasPorDefecto(t)).toEqual(["RAISE", "CALL"]);
  });

  test.each([
    ["60/30 is rescaled to 100", { hand: "AKs", leyenda: "RAISE", multiCount: "2", leyenda1: "RAISE", percent1: "60", leyenda2: "CALL", percent2: 30 }, { RAISE: 66.67, CALL: 33.33 }],
    ["a total within half a point stays", { hand: "AKs", multiCount: 2, leyenda1: "RAISE", percent1: 60, leyenda2: "CALL", percent2: 39.6 }, { RAISE: 60, CALL: 39.6 }],
    ["shares all under 1 fall back to the single legend", { hand: "AKs", leyenda: "FOLD", multiCount: 2, leyenda1: "RAISE", percent1: 0.5, leyenda2: "CALL", percent2: "0.4" }, { FOLD: 100 }],
    ["one known mixed legend left falls back", { hand: "AKs", leyenda: "CALL", multiCount: 2, leyenda1: "RAISE", percent1: 50, leyenda2: "NOPE", percent2: 50 }, { CALL: 100 }],
    ["a repeated legend adds up", { hand: "AKs", multiCount: 3, leyenda1: "RAISE", percent1: 30, leyenda2: "RAISE", percent2: 30, leyenda3: "CALL", percent3: 40 }, { RAISE: 60, CALL: 40 }],
    ["an unknown single legend is no mix", { hand: "AKs", leyenda: "LIMP" }, {}],
    ["a broken count is a single legend", { hand: "AKs", leyenda: "RAISE", multiCount: "dos" }, { RAISE: 100 }],
  ])("%s", (_, entrada, esperada) => {
    expect(mezcla(unaTabla([entrada]), "AKs")).toEqual(esperada);
  });

  it("keeps a hand's first entry, skips non-objects and never throws on any shape", () => {
    const t = unaTabla([null, 3, { hand: "QQ", leyenda: "RAISE" }, { hand: "QQ", leyenda: "FOLD" }, { hand: "", leyenda: "RAISE" }]);
    expect([...t.manos.keys()]).toEqual(["QQ"]);
    expect(mezcla(t, "QQ")).toEqual({ RAISE: 100 });
    for (const datos of [null, "x", [], { spots: "x" }, { spots: [{ subcategorias: [{ tablas: [{}] }] }] }]) {
      expect(() => leerSet(datos)).not.toThrow();
    }
    // No legend group at all: tables without legends.
    expect(leerSet({ spots: [{ subcategorias: [{ tablas: [{ rangos: [{ hand: "AA", leyenda: "R" }] }] }] }] })[0].leyendas).toEqual([]);
  });

  it("lists the sets that are not archived, with whole ids only", () => {
    expect(
      leerSetsCuenta({
        sets: [{ id: 1, name: "A" }, { id: 2, name: "B", is_archived: true }, { id: "3", name: "C" }, { id: 4.5 }, 7, { id: 5, name: 12 }],
      }),
    ).toEqual([
      { id: 1, nombre: "A" },
      { id: 5, nombre: "12" },
    ]);
    expect(leerSetsCuenta("TOKEN_INVALID")).toEqual([]);
  });
});

test.each([
  ["missing", undefined, { setId: null, tabla: "", estadistica: "rfi", hace: null }],
  ["kept", { setId: 3, tabla: "a||b||c", estadistica: "3bet", hace: ["RAISE", 4, "CALL"] }, { setId: 3, tabla: "a||b||c", estadistica: "3bet", hace: ["RAISE", "CALL"] }],
  ["unreadable", { setId: 1.5, tabla: 9, estadistica: "wtsd", hace: "RAISE" }, { setId: null, tabla: "", estadistica: "rfi", hace: null }],
])("the remembered choices, %s", (_, valor, esperado) => {
  expect(leerAjusteComparar(valor)).toEqual(esperado);
});

it("cuts the remembered table and legends to their limits", () => {
  const a = leerAjusteComparar({ tabla: "x".repeat(400), hace: Array.from({ length: 60 }, (_, i) => `L${i}`) });
  expect([a.tabla.length, a.hace?.length, a.hace?.at(-1)]).toEqual([300, 50, "L49"]);
});

const raise = new Set(["RAISE"]);
const reales = (pares: Record<string, [number, number]>) =>
  new Map<string, Contador>(Object.entries(pares).map(([m, [hechos, oportunidades]]) => [m, { hechos, oportunidades }]));

describe("the comparison", () => {
  // AA always raises, KK never, QQ half, JJ does not reach the decision, 72o has no entry (0 in the set).
  const tabla = unaTabla([
    { hand: "AA", leyenda: "RAISE" },
    { hand: "KK", leyenda: "FOLD" },
    { hand: "QQ", multiCount: 2, leyenda1: "RAISE", percent1: 50, leyenda2: "FOLD", percent2: 50 },
    { hand: "JJ", multiCount: 2, leyenda1: "RAISE", percent1: 50, leyenda2: " N/a ", percent2: 50 },
  ]);

  test.each([
    ["4 opportunities are too few whatever the play", "AA", [0, 4], "pocas", -100],
    ["5 with a difference of exactly 15 is like the set", "QQ", [13, 20], "bien", 15],
    ["5 with more than 15 above", "KK", [1, 5], "de_mas", 20],
    ["below by more than 15", "AA", [4, 5], "de_menos", -20],
    ["no opportunity", "AA", [0, 0], "sin_datos", null],
    ["an N/A hand shows no figures", "JJ", [5, 5], "no_llega", null],
    ["a hand missing from the table counts as 0 %", "72o", [0, 10], "bien", 0],
  ])("%s", (_, mano, [hechos, oportunidades], estado, diferencia) => {
    const c = compararSet(tabla, raise, reales({ [mano]: [hechos, oportunidades] })).manos.get(mano);
    expect(c?.estado).toBe(estado);
    expect(c?.diferencia === null ? null : Math.round((c?.diferencia as number) * 100) / 100).toBe(diferencia);
  });

  it("weighs the match rate by opportunities over the judged hands only, and orders the leaks by weight", () => {
    const c = compararSet(tabla, raise, reales({ AA: [5, 10], KK: [10, 10], QQ: [5, 10], JJ: [0, 50], "72o": [0, 3] }));
    // AA 50 off, KK 100 off, QQ on the set; JJ (N/A) and 72o (too few) are left out.
    expect(c.juzgadas).toBe(3);
    expect(c.coincidencia).toBeCloseTo((100 * (10 * 0.5 + 10 * 0 + 10 * 1)) / 30, 6);
    expect(c.fugas.map((f) => f.mano)).toEqual(["KK", "AA"]);
    expect(c.manos.size).toBe(169);
    expect([...c.manos.keys()].slice(0, 3)).toEqual(["AA", "AKs", "AQs"]);
    expect(compararSet(tabla, raise, new Map()).coincidencia).toBeNull();
  });

  it("with no legend chosen every hand's set value is 0, or none for an N/A hand", () => {
    const c = compararSet(tabla, new Set(), new Map());
    expect([c.manos.get("AA")?.set, c.manos.get("QQ")?.set, c.manos.get("JJ")?.set]).toEqual([0, 0, null]);
  });

  it("keeps at most 12 leaks", () => {
    const todas = reales(Object.fromEntries(kManos169.map((m) => [m, [10, 10]])));
    expect(compararSet(tabla, raise, todas).fugas).toHaveLength(12);
  });

  it("lists the hands off the set by what the set always, never or sometimes does", () => {
    const c = compararSet(tabla, raise, reales({ AA: [9, 10], KK: [1, 10], QQ: [9, 10], "72o": [1, 2], "32o": [0, 3], JJ: [5, 5] }));
    expect(listasFueraSet(c)).toEqual({ hecho: ["KK", "QQ", "72o"], noHecho: ["AA"] });
  });

  it("reads the real counters of the chosen statistic by its place in the catalogue", () => {
    const catalogo = [{ codigo: "vpip" }, { codigo: "rfi" }];
    const filas = [
      { grupo: "AA", estadisticas: [{ hechos: 9, oportunidades: 9 }, { hechos: 3, oportunidades: 4 }] },
      { grupo: null, estadisticas: [{ hechos: 100, oportunidades: 100 }, { hechos: 50, oportunidades: 60 }] },
    ];
    expect([...contadoresPorMano(filas, catalogo, "rfi")]).toEqual([["AA", { hechos: 3, oportunidades: 4 }]]);
    expect(contadoresPorMano(filas, catalogo, "4bet").get("AA")).toEqual({ hechos: 0, oportunidades: 0 });
  });
});

describe("the leaks' practice code", () => {
  const tabla = unaTabla([]);

  it("takes the 160 most played of 200 leaks and reports the 40 left out", () => {
    const jugadas = reales(Object.fromEntries(kManos169.map((m, i) => [m, [10 + i, 10 + i]])));
    const c = compararSet(tabla, raise, jugadas);
    const r = codigoPracticaFugas(c, tabla, 5);
    expect([r?.manos, r?.recortadas]).toEqual([160, 9]);
    const rango = TalvexFormato.decodificar(r?.codigo);
    const manos = Object.keys(rango.manos as Record<string, number>);
    expect(manos).toHaveLength(160);
    // The least played hands are the ones left out.
    expect(manos).not.toContain(kManos169[0]);
    expect(rango.origen).toEqual({ app: "tracker", set: 5, tabla: "RFI / BTN / 100bb" });
    expect(rango.nombre).toBe("RFI · BTN · 100bb");
  });

  it("drops hands until the code fits its limit, and gives none without leaks", () => {
    const c = compararSet(tabla, raise, reales({ AA: [5, 5], KK: [5, 6], QQ: [5, 7] }));
    const entero = codigoPracticaFugas(c, tabla, 5) as { codigo: string };
    const corto = codigoPracticaFugas(c, tabla, 5, entero.codigo.length - 1);
    expect([corto?.manos, corto?.recortadas]).toEqual([2, 1]);
    expect(Object.keys(TalvexFormato.decodificar(corto?.codigo).manos as object)).toEqual(["QQ", "KK"]);
    expect(codigoPracticaFugas(c, tabla, 5, 10)).toBeNull();
    expect(codigoPracticaFugas(compararSet(tabla, raise, new Map()), tabla, 5)).toBeNull();
  });
});
