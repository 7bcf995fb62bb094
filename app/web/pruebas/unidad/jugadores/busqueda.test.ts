import { describe, expect, it, test } from "vitest";

import {
  type BusquedaJugadores,
  busquedaPorDefecto,
  busquedasIguales,
  columnasCondicion,
  elegirSpot,
  fijarOperacion,
  guardadaActual,
  guardarBusqueda,
  leerBusqueda,
  leerBusquedasGuardadas,
  leerColumnasJugadores,
  leerCota,
  leerMinimo,
  leerResultado,
  numeroPaginas,
  ordenarPor,
  paginaActual,
  peticionBusqueda,
} from "../../../src/jugadores/busqueda/modelo";
import { columnasCifras, textosDeColumnas } from "../../../src/jugadores/busqueda/tabla";

const con = (cambios: Partial<BusquedaJugadores>): BusquedaJugadores => ({ ...busquedaPorDefecto(), ...cambios });

describe("typed numbers", () => {
  test.each([
    ["12", 12],
    ["12.9", 12],
    ["12,9", 12],
    ["-5", 0],
    ["", 0],
    ["abc", 0],
  ])("minimum %j reads %j", (texto, n) => expect(leerMinimo(texto)).toBe(n));

  test.each([
    ["2,5", 2.5],
    [" -3.25 ", -3.25],
    ["0", 0],
    ["", null],
    ["  ", null],
    ["x1", null],
  ])("bound %j reads %j", (texto, n) => expect(leerCota(texto)).toBe(n));
});

describe("pages and sorting", () => {
  test.each([
    [0, 1],
    [1, 1],
    [100, 1],
    [101, 2],
    [250, 3],
  ])("a total of %i gives %i pages", (total, paginas) => expect(numeroPaginas(total)).toBe(paginas));

  test.each([
    [0, 1],
    [100, 2],
    [250, 3],
  ])("offset %i is page %i", (desplazamiento, pagina) => expect(paginaActual(desplazamiento)).toBe(pagina));

  test.each([
    ["manos", true, "manos", false],
    ["manos", true, "bb100", true],
    ["bb100", false, "jugador", false],
    ["jugador", false, "jugador", true],
  ])("sorted by %s (descending %j), clicking %s descends: %j", (orden, descendente, columna, esperado) => {
    const b = ordenarPor(con({ orden, descendente }), columna);
    expect(b.orden).toBe(columna);
    expect(b.descendente).toBe(esperado);
  });
});

describe("the spot", () => {
  it("choosing one sorts by its EV, clearing it drops its conditions and its sort", () => {
    const elegido = elegirSpot(con({ desplazamiento: 200 }), "cbet_f");
    expect(elegido).toMatchObject({ spot: "cbet_f", orden: "spot:ev", descendente: true, desplazamiento: 0 });
    const conCondiciones: BusquedaJugadores = {
      ...elegido,
      condiciones: [
        { columna: "spot:pct", min: 50, max: null },
        { columna: "bb100", min: 0, max: null },
        { columna: "st:vpip", min: null, max: null, operacion: "resta", otra: "spot:ev" },
      ],
    };
    const limpio = elegirSpot(conCondiciones, null);
    expect(limpio.spot).toBeNull();
    expect(limpio.orden).toBe("manos");
    expect(limpio.condiciones).toEqual([{ columna: "bb100", min: 0, max: null }]);
    expect(elegirSpot(con({ spot: "x", orden: "bb100" }), null).orden).toBe("bb100");
  });

  it("the condition columns list the spot's only with a spot, and every position when none is present", () => {
    const catalogo = [{ codigo: "vpip", nombre: "VPIP" }];
    const sin = columnasCondicion(catalogo, [], null).map((c) => c.clave);
    expect(sin.slice(0, 10)).toEqual([
      "manos", "torneos", "neto_bb", "bb100", "bb100_ev", "dif_ev", "vpip_pfr", "manos_contigo", "ganado_heroe", "st:vpip",
    ]);
    expect(sin.filter((c) => c.startsWith("pos:"))).toHaveLength(18);
    expect(sin.some((c) => c.startsWith("spot:"))).toBe(false);
    const con = columnasCondicion(catalogo, ["BTN"], "vpip").map((c) => c.clave);
    expect(con.filter((c) => c.startsWith("pos:"))).toEqual(["pos:BTN:bb100", "pos:BTN:ev"]);
    expect(con.slice(-6)).toEqual(["spot:op", "spot:veces", "spot:pct", "spot:ev", "spot:ev_mano", "spot:beneficio"]);
  });

  test.each([
    [{ columna: "bb100", min: 1, max: null }, "resta", { columna: "bb100", min: 1, max: null, operacion: "resta", otra: "st:pfr" }],
    [{ columna: "bb100", min: 1, max: null, operacion: "resta", otra: "st:vpip" }, "division", { columna: "bb100", min: 1, max: null, operacion: "division", otra: "st:vpip" }],
    [{ columna: "bb100", min: 1, max: null, operacion: "resta", otra: "st:vpip" }, null, { columna: "bb100", min: 1, max: null }],
  ] as const)("operation on %j to %s", (c, op, esperada) => expect(fijarOperacion({ ...c }, op)).toEqual(esperada));
});

describe("saved searches", () => {
  it("cleans every field to its rule", () => {
    const leida = leerBusqueda({
      texto: "x".repeat(101),
      excluirHeroes: 1,
      conNotas: true,
      manosMin: -3,
      torneosMin: 2.5,
      spot: "s".repeat(41),
      salas: ["winamax", "party", "ipoker"],
      condiciones: [
        { columna: "bb100", min: 1, max: null, operacion: "producto", otra: "st:pfr" },
        { columna: "st:vpip", min: "1", max: null },
        { columna: "st:pfr", min: null, max: 30, operacion: "division", otra: "st:vpip" },
        ...Array.from({ length: 25 }, () => ({ columna: "manos", min: 10, max: null })),
      ],
      alguna: "true",
      tipo: "whale",
      orden: 7,
      descendente: 0,
    });
    expect(leida).toMatchObject({
      texto: "",
      excluirHeroes: false,
      conNotas: true,
      manosMin: 0,
      torneosMin: 0,
      spot: null,
      salas: ["ipoker", "winamax"],
      alguna: false,
      tipo: null,
      orden: "manos",
      descendente: true,
    });
    expect(leida?.condiciones).toHaveLength(20);
    expect(leida?.condiciones.slice(0, 2)).toEqual([
      { columna: "bb100", min: 1, max: null },
      { columna: "st:pfr", min: null, max: 30, operacion: "division", otra: "st:vpip" },
    ]);
    expect(leerBusqueda([])).toBeNull();
  });

  it("reads at most 50, drops blank names, unusable searches and repeated names", () => {
    const b = busquedaPorDefecto();
    const lista = [
      { nombre: "  Regs  ", busqueda: b },
      { nombre: " ", busqueda: b },
      { nombre: "Sin búsqueda", busqueda: "x" },
      { nombre: "Regs", busqueda: b },
      ...Array.from({ length: 60 }, (_, i) => ({ nombre: `b${i}`, busqueda: b })),
    ];
    const leidas = leerBusquedasGuardadas(lista);
    expect(leidas).toHaveLength(50);
    expect(leidas[0].nombre).toBe("Regs");
    expect(leidas[1].nombre).toBe("b0");
    expect(leerBusquedasGuardadas({})).toEqual([]);
  });

  it("saves over an existing name in place, appends a new one, keeps no 51st", () => {
    const regs = con({ tipo: "reg", condiciones: [{ columna: "st:vpip", min: 15, max: 30 }] });
    let lista = guardarBusqueda([], "Fish", con({ tipo: "fish" }));
    lista = guardarBusqueda(lista, " Regs ", regs);
    lista = guardarBusqueda(lista, "Fish", con({ tipo: "fish", manosMin: 100 }));
    expect(lista.map((g) => g.nombre)).toEqual(["Fish", "Regs"]);
    expect(lista[0].busqueda.manosMin).toBe(100);
    expect(guardadaActual(lista, { ...regs, desplazamiento: 300 })?.nombre).toBe("Regs");
    expect(guardadaActual(lista, con({ tipo: "reg" }))).toBeNull();
    const llena = Array.from({ length: 50 }, (_, i) => ({ nombre: `b${i}`, busqueda: con({ manosMin: i }) }));
    expect(guardarBusqueda(llena, "otra", regs)).toHaveLength(50);
    expect(guardarBusqueda(llena, "b3", regs)[3].busqueda.tipo).toBe("reg");
  });

  it("compares searches by their cleaned state", () => {
    expect(busquedasIguales(con({ salas: ["winamax", "ipoker"] }), con({ salas: ["ipoker", "winamax"] }))).toBe(true);
    expect(busquedasIguales(con({ limite: 100, desplazamiento: 0 }), con({ desplazamiento: 500 }))).toBe(true);
    expect(busquedasIguales(con({ texto: "a" }), con({ texto: "b" }))).toBe(false);
  });
});

describe("the column list and the request", () => {
  test.each([
    ["not a list", { vpip: 1 }, ["vpip", "pfr", "3bet", "wtsd", "wsd"]],
    ["missing", undefined, ["vpip", "pfr", "3bet", "wtsd", "wsd"]],
    ["bad codes dropped", ["vpip", "VPIP", "a".repeat(21), 3, "vpip", "cbet_f"], ["vpip", "cbet_f"]],
    ["an empty list", [], []],
  ])("%s", (_caso, valor, esperadas) => expect(leerColumnasJugadores(valor)).toEqual(esperadas));

  it("keeps at most 40 columns", () => {
    expect(leerColumnasJugadores(Array.from({ length: 45 }, (_, i) => `c${i}`))).toHaveLength(40);
  });

  it("sends exactly the keys the back end knows", () => {
    const p = peticionBusqueda(
      con({ condiciones: [{ columna: "bb100", min: 1, max: null }, { columna: "st:vpip", min: null, max: 5, operacion: "resta", otra: "st:pfr" }] }),
    );
    expect(Object.keys(p).sort()).toEqual(
      ["alguna", "condiciones", "conNotas", "desplazamiento", "descendente", "excluirHeroes", "limite", "manosMin", "orden", "salas", "spot", "texto", "tipo", "torneosMin"].sort(),
    );
    expect(p.condiciones).toEqual([
      { columna: "bb100", min: 1, max: null },
      { columna: "st:vpip", min: null, max: 5, operacion: "resta", otra: "st:pfr" },
    ]);
  });

  it("reads a result, its rows without a nick left out", () => {
    const r = leerResultado({
      total: 2,
      filas: [
        { jugador: "<img src=x>", heroe: false, manos: 40, netoBb: -3.5, estadisticas: [20, null], posiciones: [{ posicion: "BTN", manos: 5, bb100: 10, bb100Ev: 12 }], spot: null, tipo: "fish" },
        { heroe: true },
      ],
    });
    expect(r.total).toBe(2);
    expect(r.filas).toHaveLength(1);
    expect(r.filas[0]).toMatchObject({ jugador: "<img src=x>", manos: 40, netoBb: -3.5, estadisticas: [20, null], tipo: "fish", bb100: null });
    expect(leerResultado(null)).toEqual({ total: 0, filas: [] });
  });
});

describe("the table's figures", () => {
  const catalogo = [
    { codigo: "vpip", nombre: "VPIP" },
    { codigo: "pfr", nombre: "PFR" },
  ];
  const { filas } = leerResultado({
    total: 2,
    filas: [
      {
        jugador: "Ana",
        heroe: false,
        manos: 12345,
        netoBb: -0.04,
        bb100: -1234.5,
        estadisticas: [66.3, 20],
        posiciones: [{ posicion: "BTN", manos: 5, bb100: 0.04, bb100Ev: 1 }],
        spot: { veces: 3, oportunidades: 9, porcentaje: 33.3, evBb: -0.2, evPorMano: -0.004, beneficio: 0.5 },
      },
      { jugador: "Yo", heroe: true, manos: 7, netoBb: 2, estadisticas: [66.3, null], posiciones: [], spot: null },
    ],
  });
  const columnas = columnasCifras(catalogo, ["pfr", "vpip", "nada"], filas, "vpip");

  it("come in the view's order: fixed figures, the visible statistics, VPIP − PFR, the positions present, the spot", () => {
    expect(columnas.map((c) => c.clave)).toEqual([
      "manos",
      "torneos",
      "neto_bb",
      "bb100",
      "bb100_ev",
      "manos_contigo",
      "ganado_heroe",
      "st:pfr",
      "st:vpip",
      "vpip_pfr",
      "pos:BTN:bb100",
      "spot:op",
      "spot:pct",
      "spot:ev",
      "spot:ev_mano",
      "spot:beneficio",
    ]);
  });

  test.each([
    ["neto_bb", 0, { texto: "0,0", clase: "" }],
    ["bb100", 0, { texto: "-1234,5", clase: "pierde" }],
    ["pos:BTN:bb100", 0, { texto: "0,0", clase: "" }],
    ["spot:ev", 0, { texto: "-0,2", clase: "pierde" }],
    ["spot:ev_mano", 0, { texto: "0,00", clase: "" }],
    ["manos_contigo", 1, { texto: "–", clase: "" }],
    ["vpip_pfr", 1, { texto: "–", clase: "" }],
  ])("%s of row %i shows %j", (clave, fila, celda) =>
    expect(columnas.find((c) => c.clave === clave)?.celda(filas[fila])).toMatchObject(celda),
  );

  it("lay every distinct text of a column in its unseen measure, once", () => {
    const textos = textosDeColumnas(columnas, filas);
    expect(textos[columnas.findIndex((c) => c.clave === "manos")]).toBe("12.345\n7");
    expect(textos[columnas.findIndex((c) => c.clave === "st:vpip")]).toBe("66,3");
  });
});
