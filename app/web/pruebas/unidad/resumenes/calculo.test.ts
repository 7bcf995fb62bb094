import { beforeEach, describe, expect, test, vi } from "vitest";

// A fake back end: reports whose numbers tell which filter asked, tab reports with a row per tab index, a row
// "?" for the hands of no tab and the total last; every request is recorded and can be made to fail.
const back = vi.hoisted(() => ({
  pedidas: [] as { comando: string; args: Record<string, unknown> }[],
  fallar: new Set<string>(),
}));

vi.mock("../../../src/nucleo/puente", async (original) => ({
  ...(await original<object>()),
  escuchar: vi.fn(async () => () => {}),
  invocar: vi.fn(async (comando: string, args: Record<string, unknown>) => {
    back.pedidas.push({ comando, args });
    if (back.fallar.has(comando)) throw `fallo de ${comando}`;
    // Rows asked for a list of statistics carry their counts instead of the whole catalogue.
    const fila = (grupo: string | null, manos: number) => ({
      grupo, manos, bb100: manos / 10, bb100Ev: null, af: 2,
      ...(Array.isArray(args.codigos)
        ? { contadores: (args.codigos as string[]).map(() => [0, manos]) }
        : { estadisticas: [0, 1, 2, 3].map((i) => ({ hechos: i, oportunidades: manos, porcentaje: manos + i })) }),
    });
    const filaPropias = (grupo: string | null, n: number) => ({
      grupo,
      contadores: (args.propias as unknown[]).map(() => [n, 2 * n]),
      torneos: 0,
      barras: (args.barras as unknown[]).map(() => [n, 0, 1]),
    });
    switch (comando) {
      case "informe": {
        const filtro = args.filtro as { estadisticas: { estado: string }[]; posiciones: string[] };
        if (args.agrupacion === "mano") {
          const hecho = filtro.estadisticas[0]?.estado === "hecho";
          return [fila("AA", hecho ? 1 : 4), fila("KK", hecho ? 0 : 2), fila(null, 6)];
        }
        return [fila(null, 100 + filtro.posiciones.length)];
      }
      case "informe_vistas":
        return [...(args.vistas as unknown[]).map((_, i) => fila(String(i), 10 * (i + 1))), fila("?", 3), fila(null, 500)];
      case "informe_propias":
        return [filaPropias(null, 7)];
      case "informe_propias_vistas":
        return [...(args.vistas as unknown[]).map((_, i) => filaPropias(String(i), i + 1)), filaPropias("?", 9), filaPropias(null, 50)];
      case "mezcla_tamanos":
      case "mezcla_tamanos_filtros":
        return [{ mano: "AA", accion: "R", tamano: 3, veces: 2 }];
      case "analizar_formulas":
        return (args.formulas as string[]).map(() => ({ programa: [{ t: "num", n: 42 }], variables: [], propias: [], error: null }));
    }
    throw new Error(comando);
  }),
}));

const { crearCalculo, seExcluyen } = await import("../../../src/resumenes/calculo");
const { aplicarVista, planPagina } = await import("../../../src/resumenes/plan");
const { leerPagina, leerVista } = await import("../../../src/resumenes/modelo");
const { nuevaCondicionAccion } = await import("../../../src/filtros/acciones");
const { nuevaPropia } = await import("../../../src/estadisticas/propias");
type FiltroEditable = import("../../../src/filtros/filtro").FiltroEditable;
const { catalogo, filtro, propiaFiltros } = await import("../estadisticas/propias_filtros");
type EstadisticaPropia = import("../../../src/estadisticas/propias").EstadisticaPropia;
type PaginaResumen = import("../../../src/resumenes/modelo").PaginaResumen;
type VistaResumen = import("../../../src/resumenes/modelo").VistaResumen;

const vista = (id: string, cambios: Partial<VistaResumen> = {}): VistaResumen => ({ ...(leerVista({ id }) as VistaResumen), ...cambios });
const pagina = (celdas: object[], vistas: VistaResumen[] = []): PaginaResumen => ({ ...(leerPagina({ id: "p", filas: [celdas] }) as PaginaResumen), vistas });

let ahora = 0;
let propias: EstadisticaPropia[] = [];
const nuevoCalculo = () => crearCalculo({ reloj: () => ahora, modo: () => "cash", propias: () => propias });
const pedidas = (comando: string) => back.pedidas.filter((p) => p.comando === comando);

beforeEach(() => {
  back.pedidas.length = 0;
  back.fallar.clear();
  ahora = 0;
  propias = [];
});

describe("street and decision of a custom statistic", () => {
  test("range bars take the last street named when the rule gives none", () => {
    propias = [propiaFiltros("x", {}, { acciones: [{ ...nuevaCondicionAccion(), calle: 3, tipos: ["call"] }] })];
    const plan = planPagina(filtro(), pagina([{ tipo: "rango", codigo: "p:x" }, { tipo: "rango", codigo: "cbet_f" }, { tipo: "rango", codigo: "pfr" }]), catalogo, propias);
    expect(plan.tandasBarras).toHaveLength(1);
    expect(plan.tandasBarras[0].barras).toEqual([{ propia: 0, columna: "valor_river" }, { propia: 1, columna: "valor_flop" }]);
    expect(plan.tandasBarras[0].partes[1].hecho.estadisticas).toEqual([{ codigo: "cbet_f", estado: "hecho" }]);
  });
});

describe("computing a page", () => {
  test("one total, custom values, bars, matrices and mixes", async () => {
    propias = [
      propiaFiltros("flop", { textos: [{ columna: "linea_flop", valores: ["B", "X"], prefijo: true }] }, { textos: [{ columna: "linea_flop", valores: ["B"], prefijo: true }] }),
      { ...nuevaPropia("formula"), id: "f", nombre: "f", formula: "42" },
    ];
    const calculo = nuevoCalculo();
    const datos = await calculo.calcularPagina(filtro(), pagina([
      { tipo: "stat", codigo: "pfr" }, { tipo: "stat", codigo: "manos" }, { tipo: "stat", codigo: "p:flop" }, { tipo: "stat", codigo: "p:f" },
      { tipo: "rango", codigo: "cbet_f" }, { tipo: "matriz", codigo: "vpip", matriz: "frecuencia" }, { tipo: "matriz", codigo: "pfr", matriz: "mixto" },
      { tipo: "matriz", codigo: "p:flop", matriz: "mixto" }, { tipo: "matriz", codigo: "vpip", matriz: "mixto" },
    ]), catalogo);
    expect(datos.valores.get("pfr")).toEqual({ valor: 101, oportunidades: 100 });
    expect(datos.valores.get("manos")).toEqual({ valor: 100, oportunidades: null });
    expect(datos.valores.get("p:flop")).toEqual({ valor: 50, oportunidades: 14 });
    expect(datos.valores.get("p:f")).toEqual({ valor: 42, oportunidades: null });
    expect([...(datos.rangos.get("cbet_f") as Map<string, number>)].slice(0, 4)).toEqual([["trash", 7], ["kq_kj_qj", 0], ["ace_high", 1], ["overcards", 0]]);
    expect(datos.matrices.get("vpip|frecuencia")).toEqual(new Map([["AA", { manos: 4, valor: 25 }], ["KK", { manos: 2, valor: 0 }]]));
    expect([...datos.mixtas.keys()].sort()).toEqual(["p:flop|mixto", "pfr|mixto"]);
    expect(pedidas("informe").filter((p) => p.args.agrupacion === "total")).toHaveLength(1);
    // The frequency matrix reads hand counts only: its two hand reports carry no statistics.
    expect(pedidas("informe").filter((p) => p.args.agrupacion === "mano").map((p) => p.args.codigos)).toEqual([[], []]);
    const [porFiltros] = pedidas("mezcla_tamanos_filtros");
    expect([porFiltros.args.calle, porFiltros.args.decision]).toEqual([1, 0]);
    expect((porFiltros.args.hecho as FiltroEditable).textos.map((t) => t.valores)).toEqual([["B", "X"], ["B"]]);
  });

  test("an impossible merge leaves that matrix out, not the page", async () => {
    propias = [propiaFiltros("bb", { posiciones: ["BB"] }, {})];
    const datos = await nuevoCalculo().calcularPagina(filtro({ posiciones: ["BTN"] }), pagina([{ tipo: "stat", codigo: "vpip" }, { tipo: "matriz", codigo: "p:bb" }]), catalogo);
    expect(datos.matrices.size).toBe(0);
    expect(datos.valores.get("vpip")?.valor).toBe(101);
  });

  test("results are kept ten minutes, the oldest of 80 pages go, failures are asked again", async () => {
    const calculo = nuevoCalculo();
    const pag = pagina([{ tipo: "stat", codigo: "vpip" }]);
    await calculo.calcularPagina(filtro(), pag, catalogo);
    await calculo.calcularPagina(filtro(), pag, catalogo);
    expect(pedidas("informe")).toHaveLength(1);
    ahora = 600_001;
    await calculo.calcularPagina(filtro(), pag, catalogo);
    expect(pedidas("informe")).toHaveLength(2);
    for (let i = 1; i <= 80; i++) await calculo.calcularPagina(filtro({ stackEfMin: i }), pag, catalogo);
    back.pedidas.length = 0;
    await calculo.calcularPagina(filtro({ stackEfMin: 80 }), pag, catalogo);
    expect(pedidas("informe")).toHaveLength(0);
    await calculo.calcularPagina(filtro(), pag, catalogo);
    expect(pedidas("informe")).toHaveLength(1);
    back.pedidas.length = 0;
    calculo.limpiar();
    back.fallar.add("informe");
    await expect(calculo.calcularPagina(filtro(), pag, catalogo)).rejects.toBe("fallo de informe");
    back.fallar.clear();
    await expect(calculo.calcularPagina(filtro(), pag, catalogo)).resolves.toBeTruthy();
    expect(pedidas("informe")).toHaveLength(2);
  });
});

describe("computing tabs together", () => {
  const celdas = [{ tipo: "stat", codigo: "vpip" }];
  const tabs = (...vistas: VistaResumen[]) => pagina(celdas, vistas);
  const vistasPedidas = () => pedidas("informe_vistas").map((p) => (p.args.vistas as FiltroEditable[]).length);

  test.each([
    ["BTN and BB exclude each other", [{ posiciones: ["BTN"] }, { posiciones: ["BB"] }], true],
    ["BTN and BTN, CO do not", [{ posiciones: ["BTN"] }, { posiciones: ["BTN", "CO"] }], false],
    ["stacks below 12 and from 12 up do", [{ stackMax: 12 }, { stackMin: 12 }], true],
    ["overlapping stacks do not", [{ stackMax: 20 }, { stackMin: 12 }], false],
    ["table sizes apart do", [{ jugadores: [6] }, { jugadores: [9, 2] }], true],
  ] as [string, Partial<VistaResumen>[], boolean][])("%s", (_caso, [a, b], esperado) => {
    expect(seExcluyen(vista("a", a), vista("b", b))).toBe(esperado);
  });

  test("exclusive tabs share one tab report; each takes its row by index and a total tab the last row", async () => {
    const calculo = nuevoCalculo();
    const pag = tabs(vista("todo"), vista("corto", { stackMax: 12 }), vista("medio", { stackMin: 12, stackMax: 25 }), vista("largo", { stackMin: 25 }));
    const datos = await Promise.all(calculo.calcularVistas(filtro(), pag, pag.vistas, catalogo) as Promise<import("../../../src/resumenes/datos").DatosPagina>[]);
    expect(vistasPedidas()).toEqual([3]);
    expect(pedidas("informe")).toHaveLength(0);
    expect(datos.map((d) => d.valores.get("manos")?.valor)).toEqual([500, 10, 20, 30]);
    back.pedidas.length = 0;
    const deNuevo = await calculo.calcularPagina(filtro(), pag, catalogo);
    expect(deNuevo.valores.get("manos")?.valor).toBe(500);
    expect(back.pedidas).toEqual([]);
  });

  test("tabs that clash with the filter, opponents and overlapping ones are computed alone", async () => {
    const calculo = nuevoCalculo();
    const pag = tabs(vista("corto", { stackMax: 12 }), vista("largo", { stackMin: 12 }));
    await Promise.all(calculo.calcularVistas(filtro({ stackEfMin: 5 }), pag, pag.vistas, catalogo));
    expect(vistasPedidas()).toEqual([]);
    expect(pedidas("informe")).toHaveLength(2);
    back.pedidas.length = 0;
    const otras = tabs(vista("fish", { rivales: "solo_fish" }), vista("btn", { posiciones: ["BTN"] }), vista("btnco", { posiciones: ["BTN", "CO"] }));
    await Promise.all(calculo.calcularVistas(filtro(), otras, otras.vistas, catalogo));
    expect(vistasPedidas()).toEqual([1, 1]);
    expect(pedidas("informe")).toHaveLength(1);
    expect((pedidas("informe")[0].args.filtro as FiltroEditable).rivalesTipo).toBe("solo_fish");
  });

  test("33 exclusive tabs go as 32 and 1; with an index only that tab's group is asked", async () => {
    const muchas = Array.from({ length: 33 }, (_, i) => vista(`v${i}`, { stackMin: i, stackMax: i + 1 }));
    const pag = tabs(...muchas);
    await Promise.all(nuevoCalculo().calcularVistas(filtro(), pag, muchas, catalogo));
    expect(vistasPedidas()).toEqual([32, 1]);
    back.pedidas.length = 0;
    const promesas = nuevoCalculo().calcularVistas(filtro(), pag, muchas, catalogo, 32);
    expect(promesas.filter((p) => p !== null)).toHaveLength(1);
    await promesas[32];
    expect(vistasPedidas()).toEqual([1]);
  });

  test("custom values and bars per tab from the tab requests", async () => {
    propias = [propiaFiltros("x", {}, { acciones: [{ ...nuevaCondicionAccion(), calle: 1, tipos: ["bet"] }] })];
    const pag = pagina([{ tipo: "stat", codigo: "p:x" }, { tipo: "rango", codigo: "p:x" }], [vista("btn", { posiciones: ["BTN"] }), vista("bb", { posiciones: ["BB"] })]);
    const [btn, bb] = await Promise.all(nuevoCalculo().calcularVistas(filtro(), pag, pag.vistas, catalogo) as Promise<import("../../../src/resumenes/datos").DatosPagina>[]);
    expect([btn.valores.get("p:x"), bb.valores.get("p:x")]).toEqual([{ valor: 50, oportunidades: 2 }, { valor: 50, oportunidades: 4 }]);
    expect(bb.rangos.get("p:x")?.get("trash")).toBe(2);
    expect(pedidas("informe_propias_vistas")).toHaveLength(2);
  });

  test("a failing tab report rejects every tab of its group and is asked again next time", async () => {
    const calculo = nuevoCalculo();
    const pag = tabs(vista("btn", { posiciones: ["BTN"] }), vista("bb", { posiciones: ["BB"] }));
    back.fallar.add("informe_vistas");
    const fallidas = await Promise.allSettled(calculo.calcularVistas(filtro(), pag, pag.vistas, catalogo));
    expect(fallidas.map((r) => r.status)).toEqual(["rejected", "rejected"]);
    back.fallar.clear();
    await Promise.all(calculo.calcularVistas(filtro(), pag, pag.vistas, catalogo));
    expect(vistasPedidas()).toEqual([2, 2]);
  });

  test("a summary's computation goes page by page, tab by tab, and a cancel keeps nothing", async () => {
    const calculo = nuevoCalculo();
    const resumen = {
      id: "r", nombre: "R", minMuestra: 20, tamano: 12, ejemplo: 0, ejemploFirma: "",
      paginas: [
        tabs(vista("btn", { posiciones: ["BTN"] }), vista("bb", { posiciones: ["BB"] })),
        { ...(leerPagina({ id: "s", separador: true }) as PaginaResumen) },
        { ...pagina(celdas), id: "q" },
      ],
    };
    const avance: string[] = [];
    const guardadas = await calculo.calcularResumen(filtro(), resumen, catalogo, ({ hecho, total }) => avance.push(`${hecho}/${total}`));
    expect(Object.keys(guardadas ?? {})).toEqual(["p|btn", "p|bb", "q|"]);
    expect(guardadas?.["q|"].valores).toEqual([["vpip", { valor: 100, oportunidades: 100 }]]);
    expect(avance).toEqual(["1/3", "2/3", "3/3"]);
    let pasos = 0;
    expect(await calculo.calcularResumen(filtro(), resumen, catalogo, () => pasos++, () => pasos >= 1)).toBeNull();
  });

  test("a tab applied to a filter replaces only what it restricts", () => {
    const f = aplicarVista(filtro({ stackEfMin: 3, stackEfMax: 9, posiciones: ["CO"], jugadoresMesa: [6] }), vista("v", { stackMin: 25, posiciones: ["BTN"] }));
    expect(f).toMatchObject({ stackEfMin: 25, stackEfMax: null, posiciones: ["BTN"], jugadoresMesa: [6], rivalesTipo: null });
  });
});
