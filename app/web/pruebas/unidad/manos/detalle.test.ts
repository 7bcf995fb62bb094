import { describe, expect, it, test } from "vitest";

import {
  cantidadAccion,
  cierreMano,
  contarCalles,
  type DetalleMano,
  leerDetalle,
  nombreVisible,
  rotarJugadores,
  sujetoDeMano,
  textoVpipPfr,
} from "../../../src/manos/detalle/modelo";

type Accion = [calle: string, jugador: string, tipo: string, importe?: number, totalCalle?: number, allIn?: boolean];

const jugador = (nombre: string, posicion: string | null, extra: Record<string, unknown> = {}) => ({
  nombre,
  asiento: 1,
  posicion,
  stack: 10000,
  cartas: null,
  esHeroe: false,
  ganado: 0,
  neto: 0,
  ...extra,
});

function mano(jugadores: Record<string, unknown>[], acciones: Accion[], board = "", extra: Record<string, unknown> = {}): DetalleMano {
  const leida = leerDetalle({
    handKey: "pokerstars:1",
    mesa: "Prueba",
    ciegaPequena: 50,
    ciegaGrande: 100,
    board,
    jugadores,
    acciones: acciones.map(([calle, jugador, tipo, importe = 0, totalCalle = importe, allIn = false]) => ({
      calle,
      jugador,
      tipo,
      importe,
      totalCalle,
      allIn,
    })),
    ...extra,
  });
  if (!leida) throw new Error("no hand");
  return leida;
}

// Four players, "Heroe" in the big blind; everyone folds to him.
const kWalk = mano(
  [
    jugador("Ana", "CO", { asiento: 1 }),
    jugador("Bea", "BTN", { asiento: 2 }),
    jugador("Ciro", "SB", { asiento: 3, neto: -50 }),
    jugador("Heroe", "BB", { asiento: 4, esHeroe: true, ganado: 150, neto: 50, cartas: "7c2d" }),
  ],
  [
    ["preflop", "Ciro", "sb", 50],
    ["preflop", "Heroe", "bb", 100],
    ["preflop", "Ana", "fold"],
    ["preflop", "Bea", "fold"],
    ["preflop", "Ciro", "fold"],
  ],
);

// Heads-up all-in on the flop: turn and river dealt with nobody acting.
const kAllIn = mano(
  [
    jugador("Heroe", "SB", { esHeroe: true, cartas: "AhAd", ganado: 4000, neto: 2000, jugada: "trio" }),
    jugador("Villano", "BB", { cartas: "KsKc", neto: -2000, jugada: "doble_pareja" }),
  ],
  [
    ["preflop", "Heroe", "sb", 50],
    ["preflop", "Villano", "bb", 100],
    ["preflop", "Heroe", "raise", 250, 300],
    ["preflop", "Villano", "call", 200],
    ["flop", "Villano", "check"],
    ["flop", "Heroe", "bet", 1700, 1700, true],
    ["flop", "Villano", "call", 1700, 1700, true],
  ],
  "Ah7d2cKh3s",
);

describe("reading the hand", () => {
  it("gives null for what is not a hand, and defaults for the fields a hand lacks", () => {
    expect(leerDetalle(null)).toBeNull();
    expect(leerDetalle({ mesa: "sin clave" })).toBeNull();
    const m = leerDetalle({ handKey: "k", jugadores: [{ nombre: "A", cartas: null, vpip: "x", tipo: "raro" }, 7], acciones: "no" });
    expect(m).toMatchObject({ handKey: "k", mesa: "", inicioUtc: null, nota: null, etiquetas: [], acciones: [] });
    expect(m?.jugadores).toEqual([
      expect.objectContaining({ nombre: "A", cartas: "", posicion: null, vpip: null, tipo: null, esHeroe: false }),
    ]);
  });
});

describe("whose eyes and which names", () => {
  test.each([
    ["a subject who played the hand", "Ana", "Ana"],
    ["a subject not in the hand falls back to the hero", "Zoe", "Heroe"],
    ["no subject: the hero", null, "Heroe"],
  ])("%s", (_caso, pedido, esperado) => {
    expect(sujetoDeMano(kWalk, pedido)).toBe(esperado);
  });

  it("has nobody without a hero", () => {
    const sinHeroe = mano([jugador("Ana", "SB"), jugador("Bea", "BB")], []);
    expect(sujetoDeMano(sinHeroe, "Zoe")).toBeNull();
    expect(sinHeroe.jugadores.map((j) => nombreVisible(j, null, true))).toEqual(["SB", "BB"]);
  });

  test.each([
    ["names shown", false, ["Ana", "Heroe", "Sin"]],
    // Never the nick, and no "you" either: the subject is "Hero".
    ["anonymous", true, ["CO", "Hero", "Asiento 7"]],
  ])("%s", (_caso, anonimos, esperado) => {
    const jugadores = [...kWalk.jugadores.filter((j) => j.nombre === "Ana" || j.nombre === "Heroe"), { ...kWalk.jugadores[0], nombre: "Sin", posicion: null, asiento: 7 }];
    expect(jugadores.map((j) => nombreVisible(j, "Heroe", anonimos))).toEqual(esperado);
  });

  test.each([
    ["starts after the big blind", ["SB", "BB", "UTG", "BTN"], ["UTG", "BTN", "SB", "BB"]],
    ["the big blind seated last stays last", ["UTG", "SB", "BB"], ["UTG", "SB", "BB"]],
    ["no big blind: as seated", ["BTN", "SB"], ["BTN", "SB"]],
  ])("the table %s", (_caso, posiciones, esperado) => {
    expect(rotarJugadores(posiciones.map((posicion) => ({ posicion }))).map((j) => j.posicion)).toEqual(esperado);
  });
});

describe("the streets", () => {
  it("tells a walk as one count of folds, and closes it with the big blind only", () => {
    const calles = contarCalles(kWalk, "Heroe");
    expect(calles).toHaveLength(1);
    expect(calles[0]).toMatchObject({ calle: "preflop", jugadores: 4, bote: 0, cartas: ["7c", "2d"] });
    expect(calles[0].frases).toEqual([{ tipo: "folds", n: 3 }]);
    expect(cierreMano(kWalk, "Heroe")).toEqual({ titulo: "resultado", jugadores: [expect.objectContaining({ nombre: "Heroe" })] });
  });

  it("counts the folds up to the next action, the subject's own fold told, and empties the count at the end", () => {
    const m = mano(
      [jugador("A", "UTG"), jugador("B", "CO"), jugador("Heroe", "BTN", { esHeroe: true }), jugador("C", "SB"), jugador("D", "BB")],
      [
        ["preflop", "C", "sb", 50],
        ["preflop", "D", "bb", 100],
        ["preflop", "A", "fold"],
        ["preflop", "B", "raise", 300, 300],
        ["preflop", "Heroe", "fold"],
        ["preflop", "C", "fold"],
        ["preflop", "D", "fold"],
      ],
    );
    const frases = contarCalles(m, "Heroe")[0].frases;
    expect(frases.map((f) => (f.tipo === "folds" ? `folds ${f.n}` : `${f.jugador} ${f.accion.tipo}${f.sujeto ? " *" : ""}`))).toEqual([
      "folds 1",
      "B raise",
      "Heroe fold *",
      "folds 2",
    ]);
  });

  it("keeps the turn and river heads of an all-in flop, with the players still in and the pot before each", () => {
    const calles = contarCalles(kAllIn, "Heroe");
    expect(calles.map((c) => [c.calle, c.jugadores, c.bote, c.cartas.join(""), c.frases.length])).toEqual([
      ["preflop", 2, 0, "AhAd", 2],
      ["flop", 2, 600, "Ah7d2c", 3],
      ["turn", 2, 4000, "Ah7d2cKh", 0],
      ["river", 2, 4000, "Ah7d2cKh3s", 0],
    ]);
  });

  it("stops at the street the hand never reached, and counts the folded players out", () => {
    const m = mano(
      [jugador("A", "BTN"), jugador("B", "SB"), jugador("C", "BB")],
      [
        ["preflop", "B", "sb", 50],
        ["preflop", "C", "bb", 100],
        ["preflop", "A", "raise", 300, 300],
        ["preflop", "B", "fold"],
        ["preflop", "C", "call", 200],
        ["flop", "C", "check"],
        ["flop", "A", "bet", 400],
        ["flop", "C", "fold"],
      ],
      "Qs7d2c",
    );
    expect(contarCalles(m, null).map((c) => [c.calle, c.jugadores, c.bote])).toEqual([
      ["preflop", 3, 0],
      ["flop", 2, 650],
    ]);
    expect(cierreMano(m, null).titulo).toBe("resultado");
  });

  test.each([
    ["a raise names the street total", ["preflop", "A", "raise", 250, 300], 300],
    ["a call what it put in", ["preflop", "A", "call", 200, 300], 200],
    ["a bet what it put in", ["flop", "A", "bet", 400, 400], 400],
  ] as const)("%s", (_caso, [calle, jugador, tipo, importe, totalCalle], esperado) => {
    expect(cantidadAccion({ calle, jugador, tipo, importe, totalCalle, allIn: false })).toBe(esperado);
  });
});

describe("the end of the hand", () => {
  it("is a showdown of the players still in who showed two cards", () => {
    const cierre = cierreMano(kAllIn, "Heroe");
    expect(cierre.titulo).toBe("showdown");
    expect(cierre.jugadores.map((j) => [j.nombre, j.jugada])).toEqual([
      ["Heroe", "trio"],
      ["Villano", "doble_pareja"],
    ]);
  });

  it("is the result when one of them showed a hidden card, or a folded player showed his", () => {
    const oculto = { ...kAllIn, jugadores: kAllIn.jugadores.map((j) => (j.nombre === "Villano" ? { ...j, cartas: "Ks??" } : j)) };
    expect(cierreMano(oculto, "Heroe").titulo).toBe("resultado");
    const retirado = { ...kAllIn, acciones: [...kAllIn.acciones.slice(0, 5), { ...kAllIn.acciones[5], tipo: "fold" }] };
    expect(cierreMano(retirado, "Heroe")).toMatchObject({ titulo: "resultado", jugadores: [expect.objectContaining({ nombre: "Heroe" })] });
  });

  it("lists the winner and the subject who lost", () => {
    const cierre = cierreMano({ ...kWalk, jugadores: kWalk.jugadores.map((j) => ({ ...j, cartas: "" })) }, "Ciro");
    expect(cierre.jugadores.map((j) => j.nombre)).toEqual(["Ciro", "Heroe"]);
  });
});

test.each([
  [23.6, 18.2, "24/18"],
  [null, 0, "–/0"],
  [null, null, "–/–"],
])("VPIP %s and PFR %s read %s", (vpip, pfr, esperado) => {
  expect(textoVpipPfr(vpip, pfr)).toBe(esperado);
});
