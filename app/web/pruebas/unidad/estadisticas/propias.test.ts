import { beforeEach, describe, expect, it, test, vi } from "vitest";

import { almacenado, guardadoFuera } from "../filtros/almacen";

// The back end as these functions reach it: compiled formulas by text, and `informe_propias` answering one
// total row whose pairs are [index + 1, 10] per statistic sent, or failing when told to.
const back = vi.hoisted(() => ({
  pedidas: [] as { comando: string; args: Record<string, unknown> }[],
  fallar: false,
  programas: {} as Record<string, unknown[]>,
}));

vi.mock("../../../src/nucleo/puente", async (original) => ({
  ...(await original<object>()),
  invocar: vi.fn(async (comando: string, args: Record<string, unknown>) => {
    back.pedidas.push({ comando, args });
    if (comando === "analizar_formulas") {
      return (args.formulas as string[]).map((f) => ({
        programa: back.programas[f] ?? [],
        variables: [],
        propias: [],
        error: back.programas[f] ? null : { codigo: "sintaxis", posicion: 0, detalle: null, sugerencia: null },
      }));
    }
    if (comando === "informe_propias") {
      if (back.fallar) throw "demasiadas estadisticas propias";
      const propias = args.propias as unknown[];
      return [
        { grupo: "BTN", contadores: propias.map(() => [1, 4]), torneos: 0 },
        { grupo: null, contadores: propias.map((_, i) => [i + 1, 10]), torneos: 2 },
      ];
    }
    if (comando === "informe") {
      // The report table asks for the statistics' counts: rows of pairs instead of whole statistics.
      const estadisticas = args.codigos ? { contadores: [], beneficios: [] } : { estadisticas: [] };
      return [{ grupo: "BTN", manos: 50, netoBb: 5, ...estadisticas }, { grupo: null, manos: 200, netoBb: -10, ...estadisticas }];
    }
    throw new Error(comando);
  }),
}));

const propias = await import("../../../src/estadisticas/propias");
const { conjuntoHuds, guardarConjuntoHuds, iniciarConjuntoHuds, propiasDeHuds } = await import("../../../src/hud/conjunto");
const { celdaStat } = await import("../../../src/hud/modelo");
const { plantillaHud } = await import("../../../src/hud/plantillas");
const { filtroPorDefecto } = await import("../../../src/filtros/filtro");
const { nuevaCondicionAccion } = await import("../../../src/filtros/acciones");
type CondicionAccion = import("../../../src/filtros/acciones").CondicionAccion;
const { analisisFormulas } = await import("../../../src/estadisticas/formulas");
const { cargarVista } = await import("../../../src/estadisticas/pagina");
type EstadisticaPropia = import("../../../src/estadisticas/propias").EstadisticaPropia;
// As the frame does when the main script starts: the HUDs tell which statistics they hold.
propias.usosPropias.enHuds = propiasDeHuds;
type FilaInforme = import("../../../src/estadisticas/informe").FilaInforme;

const {
  alternarVisible,
  borrarPropia,
  cargarPropias,
  columnasPropias,
  copiarPropiasDeResumen,
  guardarPropia,
  importarPropias,
  importarPropiasConProgreso,
  informeConPropias,
  kClavePropias,
  leerPropias,
  listaPropias,
  nuevaPropia,
  propiasNecesarias,
} = propias;

const porFiltros = (id: string, nombre = id, extra: Partial<EstadisticaPropia> = {}): EstadisticaPropia => ({
  ...nuevaPropia("filtros"),
  id,
  nombre,
  ...extra,
});
function sembrar(lista: unknown) {
  localStorage.setItem(kClavePropias, typeof lista === "string" ? lista : JSON.stringify(lista));
  cargarPropias();
}

const ids = () => listaPropias.value.map((p) => p.id);

beforeEach(() => {
  localStorage.clear();
  back.pedidas.length = 0;
  back.fallar = false;
  analisisFormulas.value = new Map();
  iniciarConjuntoHuds();
  cargarPropias();
});

describe("reading stored records", () => {
  test.each([
    ["an id of 21 characters", { id: "a".repeat(21), nombre: "x" }, null],
    ["an id with a capital", { id: "Ab", nombre: "x" }, null],
    ["a name blank after trimming", { id: "a", nombre: "   " }, null],
    ["decimals 2.5", { id: "a", nombre: "x", decimales: 2.5 }, { decimales: 1 }],
    ["decimals 7", { id: "a", nombre: "x", decimales: 7 }, { decimales: 3 }],
    ["decimals -2", { id: "a", nombre: "x", decimales: -2 }, { decimales: 0 }],
    ["an unknown format and type", { id: "a", nombre: "x", formato: "€", tipo: "otro" }, { formato: "numero", tipo: "filtros" }],
    ["a long trimmed name", { id: "a", nombre: `  ${"n".repeat(50)}  ` }, { nombre: "n".repeat(40) }],
    ["visible stored as 0", { id: "a", nombre: "x", visible: 0, deHud: 1 }, { visible: true, deHud: false }],
    ["a summary id with a dash", { id: "a", nombre: "x", resumen: "r-1" }, { resumen: null }],
    ["a summary id of either case", { id: "a", nombre: "x", resumen: "AbC9" }, { resumen: "AbC9" }],
  ])("%s", (_caso, registro, esperado) => {
    const [leida] = leerPropias([registro]);
    if (esperado === null) expect(leida).toBeUndefined();
    else expect(leida).toMatchObject(esperado);
  });

  it("keeps no spot nor filters on a formula, and no subject, group or response on a filter record", () => {
    const filtro = { jugador: "Zeta", alias: 3, posiciones: ["BTN"], respuesta: { columna: "frente_flop", valor: "bet" } };
    const spot = { jugadores: 6, jugador: "UTG", pasos: [[]], accion: "R" };
    const [formula, filtros] = leerPropias([
      { id: "f", nombre: "f", tipo: "formula", formula: "hands", oportunidad: filtro, hecho: filtro, spot },
      { id: "g", nombre: "g", oportunidad: filtro, hecho: filtro, spot, formula: "hands" },
    ]);
    expect(formula).toMatchObject({ spot: null, oportunidad: filtroPorDefecto(), hecho: filtroPorDefecto() });
    expect(filtros.formula).toBe("");
    expect(filtros.spot).toMatchObject({ jugador: "UTG", accion: "R" });
    expect(filtros.oportunidad).toMatchObject({ jugador: "", alias: null, respuesta: null, posiciones: ["BTN"] });
  });

  test.each([
    ["text that is not JSON", "[{"],
    ["a value that is not a list", JSON.stringify({ id: "a", nombre: "x" })],
  ])("%s gives an empty list", (_caso, texto) => {
    sembrar(texto);
    expect(listaPropias.value).toEqual([]);
  });

  it("keeps the first 5,000 and the first record of each id", () => {
    const muchas = Array.from({ length: 5003 }, (_, i) => ({ id: `p${i}`, nombre: `n${i}` }));
    sembrar([{ id: "p1", nombre: "primera" }, ...muchas]);
    expect(listaPropias.value).toHaveLength(5000);
    expect(listaPropias.value[1]).toMatchObject({ id: "p0" });
    expect(listaPropias.value.find((p) => p.id === "p1")?.nombre).toBe("primera");
  });
});

describe("storing", () => {
  it("writes compacted records that read back the same", () => {
    const condicion = (extra: Partial<CondicionAccion>): CondicionAccion => ({ ...nuevaCondicionAccion(), ...extra });
    const hecho = {
      ...filtroPorDefecto(),
      acciones: [condicion({ allIn: false }), condicion({ hace: false, momento: "primera" })],
      secuencias: [{ calle: 0, patron: "", exacta: false }, { calle: 1, patron: "BB:X", exacta: true }],
      showdown: false,
    };
    const propia = porFiltros("a1", "Con todo", { hecho, visible: false, descripcion: "" });
    expect(guardarPropia(propia)).toBe(true);
    const [guardada] = almacenado(kClavePropias) as Record<string, unknown>[];
    expect(guardada).toEqual({
      id: "a1",
      nombre: "Con todo",
      tipo: "filtros",
      oportunidad: {},
      hecho: {
        acciones: [{ calle: 1, tipos: ["bet"], allIn: false }, { calle: 1, tipos: ["bet"], momento: "primera", hace: false }],
        secuencias: [{ calle: 0 }, { calle: 1, patron: "BB:X", exacta: true }],
        showdown: false,
      },
      formato: "numero",
      decimales: 1,
      visible: false,
      deHud: false,
    });
    cargarPropias();
    expect(listaPropias.value).toEqual([leerPropias([propia])[0]]);
    expect(listaPropias.value[0].hecho.acciones).toEqual(hecho.acciones);
    expect(listaPropias.value[0].hecho.secuencias).toEqual(hecho.secuencias);
  });

  it("applies each change to the list as stored, and follows another window's writes", () => {
    guardarPropia(porFiltros("a"));
    // Another window adds one; this window hears of it.
    guardadoFuera(kClavePropias, [{ id: "a", nombre: "a" }, { id: "b", nombre: "b" }]);
    expect(ids()).toEqual(["a", "b"]);
    // Another window's write whose notice has not arrived yet is still kept by the next change here.
    localStorage.setItem(kClavePropias, JSON.stringify([{ id: "a", nombre: "a" }, { id: "b", nombre: "b" }, { id: "c", nombre: "c" }]));
    alternarVisible("a");
    expect(ids()).toEqual(["a", "b", "c"]);
    expect((almacenado(kClavePropias) as { id: string; visible: boolean }[]).map((p) => [p.id, p.visible])).toEqual([
      ["a", false],
      ["b", true],
      ["c", true],
    ]);
  });

  it("saves in place or appends, refusing a new one past 5,000 and a record that does not read", () => {
    sembrar([{ id: "a", nombre: "a" }, { id: "b", nombre: "b" }]);
    expect(guardarPropia(porFiltros("a", "otra"))).toBe(true);
    expect(guardarPropia(porFiltros("c"))).toBe(true);
    expect(guardarPropia(porFiltros("d", " "))).toBe(false);
    expect(listaPropias.value.map((p) => `${p.id}:${p.nombre}`)).toEqual(["a:otra", "b:b", "c:c"]);
    sembrar(Array.from({ length: 5000 }, (_, i) => ({ id: `p${i}`, nombre: "n" })));
    expect(guardarPropia(porFiltros("nueva"))).toBe(false);
    expect(guardarPropia(porFiltros("p7", "cambiada"))).toBe(true);
  });

  it("refuses only statistics a HUD holds; one that came with a HUD no HUD uses becomes the user's", () => {
    const config = plantillaHud();
    config.disposiciones[0].bloques[0].filas[1] = [celdaStat("p:usada")];
    guardarConjuntoHuds({ ...conjuntoHuds.value, huds: [{ id: "h", nombre: "Mío", config }] });
    sembrar([
      { id: "usada", nombre: "u", deHud: true },
      { id: "suelta", nombre: "s", deHud: true },
    ]);
    expect(guardarPropia(porFiltros("usada", "nuevo nombre"))).toBe(false);
    expect(guardarPropia(porFiltros("suelta", "nuevo nombre", { deHud: true }))).toBe(true);
    expect(listaPropias.value.map((p) => [p.nombre, p.deHud])).toEqual([
      ["u", true],
      ["nuevo nombre", false],
    ]);
  });

  it("deletes unless protected", () => {
    sembrar([{ id: "a", nombre: "a" }, { id: "b", nombre: "b" }]);
    expect(borrarPropia("a", new Set(["a"]))).toBe(false);
    expect(borrarPropia("a", new Map())).toBe(true);
    expect(ids()).toEqual(["b"]);
  });

  it("shows as columns the visible ones that no summary owns", () => {
    sembrar([
      { id: "a", nombre: "a" },
      { id: "b", nombre: "b", visible: false },
      { id: "c", nombre: "c", resumen: "r1" },
      { id: "d", nombre: "d", tipo: "formula", formula: "hands" },
    ]);
    expect(columnasPropias().map((p) => p.id)).toEqual(["a", "d"]);
  });
});

describe("importing from documents", () => {
  const documento = [
    { id: "f1", nombre: "Razón", tipo: "formula", formula: "[#x1] / [#x2]", formato: "porcentaje" },
    { id: "x1", nombre: "Uno", oportunidad: { posiciones: ["BTN"] } },
    { id: "x2", nombre: "Dos" },
  ];

  it("reuses every statistic the second time a HUD comes in, and rewrites references to the ids given", () => {
    const primera = importarPropias(documento, true, null);
    expect([primera.nuevas, primera.reutilizadas]).toEqual([3, 0]);
    const nuevos = ["x1", "x2", "f1"].map((id) => primera.mapa.get(id) as string);
    const formula = listaPropias.value.find((p) => p.id === primera.mapa.get("f1"));
    expect(formula).toMatchObject({ formula: `[#${nuevos[0]}] / [#${nuevos[1]}]`, deHud: true, visible: false });
    expect(ids()).toEqual(nuevos);

    const segunda = importarPropias(documento, true, null);
    expect([segunda.nuevas, segunda.reutilizadas]).toEqual([0, 3]);
    expect(segunda.mapa).toEqual(primera.mapa);
    expect(ids()).toEqual(nuevos);
  });

  it("always makes new ones for a summary, owned by it", async () => {
    importarPropias(documento, false, null);
    const avances: number[] = [];
    const resultado = await importarPropiasConProgreso(documento, false, "r1", (f) => avances.push(f));
    expect([resultado.nuevas, resultado.reutilizadas]).toEqual([3, 0]);
    expect(avances).toEqual([1]);
    expect(listaPropias.value.slice(3).every((p) => p.resumen === "r1")).toBe(true);
  });

  it("fails with \"propias\" and adds nothing past 5,000", () => {
    sembrar(Array.from({ length: 4998 }, (_, i) => ({ id: `p${i}`, nombre: `n${i}` })));
    expect(() => importarPropias(documento, true, null)).toThrow("propias");
    expect(listaPropias.value).toHaveLength(4998);
  });

  it("copies a summary's statistics with their references pointing at the copies", () => {
    sembrar([
      { id: "a", nombre: "a", resumen: "r1" },
      { id: "b", nombre: "b", tipo: "formula", formula: "[#a] + [#z]", resumen: "r1" },
      { id: "c", nombre: "c" },
    ]);
    const mapa = copiarPropiasDeResumen("r1", "r2") as Map<string, string>;
    expect([...mapa.keys()]).toEqual(["a", "b"]);
    const copias = listaPropias.value.slice(3);
    expect(copias.map((p) => [p.id, p.resumen])).toEqual([
      [mapa.get("a"), "r2"],
      [mapa.get("b"), "r2"],
    ]);
    expect(copias[1].formula).toBe(`[#${mapa.get("a")}] + [#z]`);
    expect(copiarPropiasDeResumen("nada", "r3")).toEqual(new Map());
  });
});

describe("counters and values in a report", () => {
  const fila = (grupo: string | null, manos: number, netoBb: number): FilaInforme =>
    ({ grupo, manos, netoBb, estadisticas: [] }) as unknown as FilaInforme;
  back.programas["[#oculta] * 2"] = [{ t: "var", v: "cases:#oculta" }, { t: "num", n: 2 }, { t: "op", o: "*" }];
  back.programas["100 * bb / hands"] = [
    { t: "num", n: 100 }, { t: "var", v: "bb" }, { t: "op", o: "*" }, { t: "var", v: "hands" }, { t: "op", o: "/" },
  ];

  it("counts a hidden filter statistic that a shown formula names, and gives each row its values", async () => {
    sembrar([
      { id: "vista", nombre: "Vista" },
      { id: "oculta", nombre: "Oculta", visible: false, oportunidad: { posiciones: ["SB"] } },
      { id: "doble", nombre: "Doble", tipo: "formula", formula: "[#oculta] * 2" },
      { id: "bb100", nombre: "bb/100", tipo: "formula", formula: "100 * bb / hands", formato: "bb" },
    ]);
    const mostradas = columnasPropias();
    expect(propiasNecesarias(mostradas).map((p) => p.id)).toEqual(["vista", "oculta"]);
    const [filas, valores] = await informeConPropias(
      filtroPorDefecto("Hero"),
      "posicion",
      mostradas,
      async () => [fila("BTN", 50, 5), fila(null, 200, -10)],
      [],
    );
    expect(filas).toHaveLength(2);
    const pedida = back.pedidas.find((p) => p.comando === "informe_propias");
    expect(pedida?.args.agrupacion).toBe("posicion");
    expect((pedida?.args.propias as { oportunidad: { posiciones: string[] } }[]).map((p) => p.oportunidad.posiciones)).toEqual([
      [],
      ["SB"],
    ]);
    expect(valores.get(null)).toEqual([{ valor: 10, veces: 1, oportunidades: 10 }, { valor: 4 }, { valor: -5 }]);
    expect(valores.get("BTN")).toEqual([{ valor: 25, veces: 1, oportunidades: 4 }, { valor: 2 }, { valor: 10 }]);
  });

  it("gives the statistics page's report its custom columns only where it asks for them", async () => {
    sembrar([{ id: "vista", nombre: "Vista" }, { id: "bb100", nombre: "bb/100", tipo: "formula", formula: "100 * bb / hands" }]);
    const actual = await cargarVista(filtroPorDefecto("Hero"), "informe", "posicion", "manos", 1500, [], columnasPropias());
    expect(actual).toMatchObject({ vista: "informe", agrupacion: "posicion", propias: columnasPropias() });
    if (actual.vista !== "informe") throw new Error(actual.vista);
    expect(actual.valoresPropias.get("BTN")).toEqual([{ valor: 25, veces: 1, oportunidades: 4 }, { valor: 10 }]);
    back.pedidas.length = 0;
    const panel = await cargarVista(filtroPorDefecto("Hero"), "informe", "posicion", "manos", 1000, [], null);
    expect(panel).toMatchObject({ propias: [], valoresPropias: new Map() });
    expect(back.pedidas.map((p) => p.comando)).toEqual(["informe"]);
  });

  it("asks no counters with nothing custom shown, and fails whole when they fail", async () => {
    const [, valores] = await informeConPropias(filtroPorDefecto("Hero"), "total", [], async () => [fila(null, 1, 0)], []);
    expect(valores.get(null)).toEqual([]);
    expect(back.pedidas.some((p) => p.comando === "informe_propias")).toBe(false);
    back.fallar = true;
    await expect(
      informeConPropias(filtroPorDefecto("Hero"), "total", [porFiltros("a")], async () => [fila(null, 1, 0)], []),
    ).rejects.toBe("demasiadas estadisticas propias");
  });
});
