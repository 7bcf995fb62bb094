import { describe, expect, it, test } from "vitest";

import { filtroPorDefecto } from "../../../src/filtros/filtro";
import {
  type AccionFila,
  celdasDetalle,
  conNotaCambiada,
  contarPaginas,
  enCiegas,
  filaSeleccionada,
  fichaAccion,
  filtroConSujeto,
  kOrdenInicial,
  leerFilas,
  posicionMenu,
  siguienteOrden,
  textoDifEv,
} from "../../../src/manos/lista/modelo";
import { fijarIdiomaActual } from "../../../src/textos/traducir";

const accion = (tipo: string, cantidad = 0, extra: Partial<AccionFila> = {}): AccionFila => ({
  tipo,
  cantidad,
  allIn: false,
  posicion: "BTN",
  sujeto: false,
  ...extra,
});

const fila = (extra: Record<string, unknown> = {}) =>
  leerFilas([{ handKey: "ps:1", jugador: "Heroe", ciegaPequena: 50, ciegaGrande: 100, neto: 250, netoEv: 250, ...extra }])[0];

describe("order of the list", () => {
  test.each([
    ["the active column flips", kOrdenInicial, "fecha", { columna: "fecha", descendente: false }],
    ["flips back", { columna: "neto", descendente: false }, "neto", { columna: "neto", descendente: true }],
    ["a new column descends", kOrdenInicial, "neto", { columna: "neto", descendente: true }],
    ["position starts ascending", kOrdenInicial, "posicion", { columna: "posicion", descendente: false }],
    ["the line starts ascending", kOrdenInicial, "linea", { columna: "linea", descendente: false }],
    ["the player starts ascending", kOrdenInicial, "jugador", { columna: "jugador", descendente: false }],
  ])("%s", (_caso, actual, columna, esperado) => {
    expect(siguienteOrden(actual, columna)).toEqual(esperado);
  });

  test.each([
    [0, 1],
    [1, 1],
    [100, 1],
    [101, 2],
    [105, 2],
    [-5, 1],
    [Number.NaN, 1],
  ])("%d hands make %d pages", (total, paginas) => {
    expect(contarPaginas(total)).toBe(paginas);
  });
});

describe("when the list asks", () => {
  test.each([
    ["no subject", {}, false],
    ["a blank player", { jugador: "  " }, false],
    ["a player", { jugador: "Heroe" }, true],
    ["an alias", { alias: 3 }, true],
    ["a group", { grupo: { nombre: "Regs" } }, true],
  ])("%s", (_caso, cambios, pide) => {
    expect(filtroConSujeto({ ...filtroPorDefecto(), ...cambios } as never)).toBe(pide);
  });
});

describe("reading the reply", () => {
  it("drops rows without a hand key and fills wrong fields with defaults", () => {
    const filas = leerFilas([
      null,
      { jugador: "sin clave" },
      { handKey: "ps:2", neto: "x", etiquetas: [1, "a", 2.5, 3], calles: [{ calle: "flop", acciones: [7, accion("bet", 100)] }] },
    ]);
    expect(filas).toHaveLength(1);
    expect(filas[0]).toMatchObject({ handKey: "ps:2", neto: 0, etiquetas: [1, 3], nota: null, posicion: null });
    expect(filas[0].calles[0].acciones).toHaveLength(1);
    expect(leerFilas({ filas: [] })).toEqual([]);
  });
});

describe("chips", () => {
  test.each([
    ["fold", accion("fold", 500), 100, "F"],
    ["check", accion("check"), 100, "X"],
    ["call", accion("call", 100), 100, "C 1"],
    ["raise to 2.5 bb, in the page's language", accion("raise", 250), 100, "R 2,5"],
    ["one decimal at most", accion("bet", 333), 100, "B 3,3"],
    ["no grouping", accion("raise", 123456), 100, "R 1234,6"],
    ["all-in", accion("bet", 1000, { allIn: true }), 100, "B 10'"],
    ["a fold all-in keeps no amount", accion("fold", 100, { allIn: true }), 100, "F'"],
    ["no big blind leaves the amount out", accion("call", 100), 0, "C"],
  ])("%s", (_caso, a, ciegaGrande, texto) => {
    expect(fichaAccion(a, ciegaGrande).texto).toBe(texto);
  });

  test.each([
    ["BTN", "btn"],
    ["sb", "sb"],
    ["HJ", "mp"],
    ["MP", "mp"],
    ["UTG", "otra"],
    [null, ""],
  ] as const)("position %s has style %s", (posicion, estilo) => {
    expect(fichaAccion(accion("call", 100, { posicion }), 100).estilo).toBe(estilo);
  });

  test.each([
    ["es", "3,5"],
    ["en", "3.5"],
    ["fr", "3,5"],
    ["ru", "3,5"],
  ] as const)("writes big blinds in %s as %s", (idioma, texto) => {
    fijarIdiomaActual(idioma);
    try {
      expect(enCiegas(350, 100)).toBe(texto);
      expect(enCiegas(-0.01, 100)).toBe("0");
    } finally {
      fijarIdiomaActual("es");
    }
  });

  it("leaves the pot blank with no big blind", () => {
    expect(enCiegas(350, 100)).toBe("3,5");
    expect(enCiegas(350, 0)).toBe("");
    expect(enCiegas(350, -1)).toBe("");
  });
});

describe("details mode cells", () => {
  it("leaves other players' preflop folds out and the unreached streets empty", () => {
    const f = fila({
      board: "Qs7d2c",
      calles: [
        {
          calle: "preflop",
          bote: 0,
          acciones: [
            accion("fold", 0, { posicion: "UTG" }),
            accion("raise", 250, { sujeto: true }),
            accion("fold", 0, { posicion: "SB" }),
            accion("call", 250, { posicion: "BB" }),
          ],
        },
        { calle: "flop", bote: 550, acciones: [accion("check", 0, { posicion: "BB" })] },
      ],
    });
    const { preflop, calles } = celdasDetalle(f);
    expect(preflop.map((c) => c.texto)).toEqual(["R 2,5", "C 2,5"]);
    expect(preflop[0].sujeto).toBe(true);
    expect(calles[0]).toEqual({ cartas: ["Qs", "7d", "2c"], bote: "5,5", fichas: [expect.objectContaining({ texto: "X" })] });
    expect(calles[1]).toEqual({ cartas: [], bote: "", fichas: [] });
    expect(calles[2]).toEqual({ cartas: [], bote: "", fichas: [] });
  });

  it("keeps the subject's own preflop fold and cuts turn and river cards from the board", () => {
    const f = fila({
      board: "Qs7d2cJh3s",
      calles: [
        { calle: "preflop", acciones: [accion("fold", 0, { sujeto: true })] },
        { calle: "flop", acciones: [] },
        { calle: "turn", acciones: [] },
        { calle: "river", acciones: [] },
      ],
    });
    const { preflop, calles } = celdasDetalle(f);
    expect(preflop.map((c) => c.texto)).toEqual(["F"]);
    expect(calles.map((c) => c.cartas)).toEqual([["Qs", "7d", "2c"], ["Jh"], ["3s"]]);
  });
});

describe("row state", () => {
  it("shows the EV difference only when an all-in was adjusted", () => {
    expect(textoDifEv(fila({ netoBb: 2.5, netoEvBb: 2.5 }))).toBe("");
    expect(textoDifEv(fila({ netoEv: 400, netoBb: 2.5, netoEvBb: 4 }))).toMatch(/^1[.,]5$/);
  });

  it("follows a hand note change on every row of that hand", () => {
    const filas = leerFilas([
      { handKey: "a", jugador: "x" },
      { handKey: "a", jugador: "y" },
      { handKey: "b", nota: "vieja" },
    ]);
    const cambiadas = conNotaCambiada(filas, "a", "nueva");
    expect(cambiadas.map((f) => f.nota)).toEqual(["nueva", "nueva", "vieja"]);
    expect(conNotaCambiada(cambiadas, "b", null).map((f) => f.nota)).toEqual(["nueva", "nueva", null]);
    expect(conNotaCambiada(filas, "otra", "x")).toBe(filas);
  });

  it("places the menu inside the window", () => {
    expect(posicionMenu(50, 60, 1000, 800)).toEqual({ x: 50, y: 60 });
    expect(posicionMenu(990, 790, 1000, 800)).toEqual({ x: 800, y: 710 });
  });

  test.each([
    ["the chosen row while on the page", "a|y", "a|y"],
    // A group's list holds a hand once per player: the row is the hand and the player.
    ["the first row when the chosen one left the page", "c|x", "a|x"],
    ["the first row when none was chosen", null, "a|x"],
  ])("the preview shows %s", (_caso, clave, esperada) => {
    const filas = leerFilas([{ handKey: "a", jugador: "x" }, { handKey: "a", jugador: "y" }, { handKey: "b", jugador: "x" }]);
    const f = filaSeleccionada(filas, clave);
    expect(f && `${f.handKey}|${f.jugador}`).toBe(esperada);
    expect(filaSeleccionada([], clave)).toBeNull();
  });
});
