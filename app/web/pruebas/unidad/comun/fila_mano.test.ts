// A hand's row as the back end sends it: reading it, its action chips and the details mode's cells.
import { describe, expect, it, test } from "vitest";

import { type AccionFila, celdasDetalle, enCiegas, fichaAccion, leerFilas } from "../../../src/comun/fila_mano";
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
