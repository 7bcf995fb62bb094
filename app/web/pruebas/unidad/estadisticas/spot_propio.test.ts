import { describe, expect, it, test } from "vitest";

import {
  etiquetaSpot,
  filtrosDeSpot,
  leerSpot,
  siguienteTurno,
  type SpotPropia,
  spotNuevo,
  spotValido,
  tipoDeBote,
} from "../../../src/estadisticas/spot_propio";
import type { CategoriaBoardGuardada } from "../../../src/filtros/categorias_board";
import type { Posicion } from "../../../src/filtros/constantes";
import { filtroPorDefecto } from "../../../src/filtros/filtro";
import type { Letra } from "../../../src/filtros/spot";

// "UTG:F CO:R" → steps.
const calle = (texto: string) =>
  texto
    .split(" ")
    .filter(Boolean)
    .map((p) => {
      const [posicion, letra] = p.split(":");
      return { posicion: posicion as Posicion, letra: letra as Letra };
    });

const spot = (jugadores: number, jugador: Posicion, calles: string[], extra: Partial<SpotPropia> = {}): SpotPropia => ({
  ...spotNuevo(jugadores),
  jugador,
  pasos: calles.map(calle),
  ...extra,
});

describe("pot type and label", () => {
  test.each([
    [spot(6, "BB", ["UTG:F HJ:F CO:F BTN:C SB:C BB:X", ""], { accion: "B" }), "Limp", "[6H Limp] BB Flop: B"],
    [spot(6, "BTN", ["UTG:F HJ:F CO:R BTN:C SB:F BB:F", ""], { accion: "X" }), "SRP", "[6H SRP] BTN Flop: X"],
    [
      spot(6, "CO", ["UTG:F HJ:F CO:R BTN:R SB:F BB:F CO:C", "CO:X"], { accion: "C" }),
      "3BP",
      "[6H 3BP] CO Flop: X → C",
    ],
    [spot(2, "BB", ["SB:C BB:X", ""], { accion: "B", tamanoAccion: "50-75" }), "Limp", "[HU Limp] BB Flop: B 50-75"],
    [spot(6, "BTN", ["UTG:F HJ:F CO:F"], { accion: "R" }), "Limp", "[6H] BTN Pre: F-F-F → R"],
    [spot(9, "UTG", [""]), "Limp", "[9H] UTG Pre: ?"],
  ])("%#", (s, bote, etiqueta) => {
    expect(tipoDeBote(s)).toBe(bote);
    expect(etiquetaSpot(s)).toBe(etiqueta);
  });
});

describe("whose turn and validity", () => {
  it("asks the next player to act and checks the chosen action is one of his options", () => {
    const s = spot(6, "BTN", ["UTG:F HJ:F CO:F"]);
    expect(siguienteTurno(s)).toEqual({ posicion: "BTN", opciones: ["F", "C", "R"] });
    expect(spotValido(s)).toBe(false);
    expect(spotValido({ ...s, accion: "R" })).toBe(true);
    expect(spotValido({ ...s, accion: "X" })).toBe(false);
    expect(spotValido({ ...s, jugador: "SB", accion: "R" })).toBe(false);
    expect(siguienteTurno(spot(6, "BB", ["UTG:F HJ:F CO:F BTN:F SB:F"]))).toBeNull();
  });
});

describe("the two filters of a spot", () => {
  const categorias: CategoriaBoardGuardada[] = [
    { nombre: "Monocolor", calle: 1, grupos: [[{ no: false, tipo: "palos", numeros: [1] }]] },
    { nombre: "Otra", calle: 1, grupos: [[{ no: false, tipo: "palos", numeros: [3] }]] },
  ];

  it("measures a BTN open with its size in the done filter only", () => {
    const base = { ...filtroPorDefecto("Hero"), posiciones: ["SB"], manos169: ["AA"] };
    const s = spot(6, "BTN", ["UTG:F HJ:F CO:F"], { accion: "R", tamanoAccion: "x2.5-3", stack: "20-25" });
    const { oportunidad, hecho } = filtrosDeSpot(s, base, categorias);
    expect(oportunidad).toMatchObject({
      jugador: "Hero",
      manos169: ["AA"],
      posiciones: ["BTN"],
      jugadoresMesa: [6],
      secuencias: [{ calle: 0, patron: "UTG:F HJ:F CO:F", exacta: false }],
      acciones: [],
      stackEfMin: 20,
      stackEfMax: 25,
    });
    expect(hecho.secuencias).toEqual([{ calle: 0, patron: "UTG:F HJ:F CO:F BTN:R", exacta: false }]);
    expect(hecho.acciones).toEqual([
      expect.objectContaining({ calle: 0, rival: false, tipos: ["raise"], vecesMin: 2.5, vecesMax: 2.99, tamanoMin: null }),
    ]);
    expect(base.posiciones).toEqual(["SB"]);
  });

  it("turns a rival's sized bet into a condition on him, closes earlier streets and adds an empty decision street", () => {
    const s = spot(6, "BB", ["UTG:F HJ:F CO:F BTN:R SB:F BB:C", "BB:X BTN:B"], {
      tamanos: { "1:1": "33-50" },
      accion: "R",
      boards: ["Monocolor", "No existe"],
      rivales: "algun_fish",
    });
    const { oportunidad, hecho } = filtrosDeSpot(s, filtroPorDefecto(), categorias);
    expect(oportunidad.secuencias).toEqual([
      { calle: 0, patron: "UTG:F HJ:F CO:F BTN:R SB:F BB:C", exacta: true },
      { calle: 1, patron: "BB:X BTN:B", exacta: false },
    ]);
    expect(oportunidad.acciones).toEqual([
      expect.objectContaining({ calle: 1, rival: true, tipos: ["bet"], posiciones: ["BTN"], tamanoMin: 33.01, tamanoMax: 50 }),
    ]);
    expect(oportunidad.boards.map((b) => b.nombre)).toEqual(["Monocolor"]);
    expect(oportunidad.rivalesTipo).toBe("algun_fish");
    expect(hecho.secuencias[1].patron).toBe("BB:X BTN:B BB:R");

    const sinPasos = filtrosDeSpot(spot(6, "BB", ["UTG:F HJ:F CO:F BTN:R SB:F BB:C", ""], { accion: "X" }), filtroPorDefecto(), []);
    expect(sinPasos.oportunidad.secuencias).toEqual([{ calle: 0, patron: "UTG:F HJ:F CO:F BTN:R SB:F BB:C", exacta: true }]);
    expect(sinPasos.hecho.secuencias[1]).toEqual({ calle: 1, patron: "BB:X", exacta: false });
  });
});

describe("reading a stored spot", () => {
  const valido = {
    jugadores: 6,
    jugador: "BB",
    pasos: [calle("UTG:F HJ:F CO:F BTN:R SB:F BB:C"), calle("BB:X BTN:B")],
    tamanos: { "1:1": "33-50", "1:0": "33-50", "0:3": "33-50", "1:01": "0-33", x: "0-33" },
    accion: "C",
    tamanoAccion: "x3-4",
    stack: "8-12",
    boards: ["a", "a", 5, "b".repeat(70)],
    rivales: "nadie",
  };

  it("keeps only sizes of existing bets in that street's buckets, and drops what the rules do not know", () => {
    expect(leerSpot(valido)).toEqual({
      jugadores: 6,
      jugador: "BB",
      pasos: valido.pasos,
      tamanos: { "1:1": "33-50", "1:0": "33-50" },
      accion: "C",
      tamanoAccion: null,
      stack: "8-12",
      boards: ["a", "b".repeat(60)],
      rivales: null,
    });
  });

  test.each([
    ["steps off the betting order", { pasos: [calle("HJ:F UTG:F")] }],
    ["an option the player does not have", { pasos: [calle("UTG:X")] }],
    ["a street begun before the last one closed", { pasos: [calle("UTG:R"), calle("BB:X")] }],
    ["a player not at that table", { jugadores: 3, jugador: "UTG", pasos: [[]] }],
    ["a table of 10", { jugadores: 10, pasos: [[]] }],
    ["five streets", { pasos: [[], [], [], [], []] }],
  ])("%s → null", (_caso, cambio) => {
    expect(leerSpot({ ...valido, ...cambio })).toBeNull();
  });
});
