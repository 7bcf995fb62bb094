import { describe, expect, it } from "vitest";

import { nuevaCondicionAccion } from "../../../src/filtros/acciones";
import { filtroPorDefecto } from "../../../src/filtros/filtro";
import {
  aplicarSpot,
  extrasPorDefecto,
  guardarSpotAsistente,
  jugadoresQueSiguen,
  leerSpotAsistente,
  ordenPostflop,
  type Paso,
  posicionesMesa,
  siguienteEnHablar,
  spotsGuardados,
} from "../../../src/filtros/spot";
import { guardadoFuera } from "./almacen";

// "UTG:F HJ:R" as steps.
const pasos = (...calles: string[]): Paso[][] =>
  calles.map((c) =>
    c === ""
      ? []
      : c.split(" ").map((p) => {
          const [posicion, letra] = p.split(":");
          return { posicion, letra } as Paso;
        }),
  );

describe("table order", () => {
  it.each([
    [2, "SB BB", "BB SB"],
    [3, "BTN SB BB", "SB BB BTN"],
    [6, "UTG HJ CO BTN SB BB", "SB BB UTG HJ CO BTN"],
    [9, "UTG UTG+1 UTG+2 MP HJ CO BTN SB BB", "SB BB UTG UTG+1 UTG+2 MP HJ CO BTN"],
  ])("%i players", (n, preflop, postflop) => {
    expect(posicionesMesa(n).join(" ")).toBe(preflop);
    expect(ordenPostflop(n).join(" ")).toBe(postflop);
  });

  it.each<[string, number, string[], string | null, number]>([
    ["six players: UTG first", 6, [""], "UTG F,C,R", 6],
    ["the big blind facing a raise", 6, ["UTG:F HJ:F CO:F BTN:R SB:F"], "BB F,C,R", 2],
    ["preflop closed by the call", 6, ["UTG:F HJ:F CO:F BTN:R SB:F BB:C"], null, 2],
    ["the big blind first on the flop", 6, ["UTG:F HJ:F CO:F BTN:R SB:F BB:C", ""], "BB X,B", 2],
    ["a flop bet", 6, ["UTG:F HJ:F CO:F BTN:R SB:F BB:C", "BB:X BTN:B"], "BB F,C,R", 2],
    ["limpers to the big blind", 6, ["UTG:C HJ:C CO:C BTN:C SB:C"], "BB X,R", 6],
    ["a re-raise reopens the raiser", 6, ["UTG:R HJ:F CO:F BTN:F SB:F BB:R"], "UTG F,C,R", 2],
    ["heads-up preflop", 2, [""], "SB F,C,R", 2],
    ["heads-up flop", 2, ["SB:C BB:X", ""], "BB X,B", 2],
    ["everyone folds to the big blind", 3, ["BTN:F SB:F"], null, 1],
  ])("%s", (_caso, n, calles, esperado, quedan) => {
    const siguiente = siguienteEnHablar(n, pasos(...calles));
    expect(siguiente && `${siguiente.posicion} ${siguiente.opciones.join(",")}`).toBe(esperado);
    expect(jugadoresQueSiguen(n, pasos(...calles))).toBe(quedan);
  });
});

describe("aplicarSpot", () => {
  const preflop = "UTG:F HJ:F CO:F BTN:R SB:F BB:C";

  it("right after moving to the flop writes the preflop pattern alone, exact", () => {
    const filtro = { ...filtroPorDefecto("yo"), posiciones: ["CO"], jugadoresMesa: [9] };
    aplicarSpot(filtro, 6, "BTN", pasos(preflop, ""), false, extrasPorDefecto());
    expect(filtro.secuencias).toEqual([{ calle: 0, patron: preflop, exacta: true }]);
    expect([filtro.posiciones, filtro.jugadoresMesa]).toEqual([["BTN"], [6]]);
  });

  it("with a player still to act on the flop the flop pattern is open", () => {
    const filtro = filtroPorDefecto();
    aplicarSpot(filtro, 6, "BTN", pasos(preflop, "BB:X"), false, extrasPorDefecto());
    expect(filtro.secuencias[1]).toEqual({ calle: 1, patron: "BB:X", exacta: false });
  });

  it("turns Hero's sizes and made hands into conditions, ignoring streets he did not bet", () => {
    const filtro = {
      ...filtroPorDefecto(),
      textos: [
        { columna: "fuerza_flop" as const, valores: ["nada"] },
        { columna: "linea_flop" as const, valores: ["X"] },
      ],
    };
    const extras = { tamanos: ["x2-2.5", "50-75", "100+", null], fuerzas: [["top", "set"], ["set"], []] };
    aplicarSpot(filtro, 6, "BTN", pasos(preflop, "BB:X BTN:B BB:C", "BB:X BTN:X"), true, extras);
    expect(filtro.acciones).toEqual([
      { ...nuevaCondicionAccion(), calle: 0, tipos: ["raise"], vecesMin: 2, vecesMax: 2.49 },
      { ...nuevaCondicionAccion(), calle: 1, tipos: ["bet", "raise"], tamanoMin: 50.01, tamanoMax: 75 },
    ]);
    expect(filtro.textos).toEqual([
      { columna: "linea_flop", valores: ["X"] },
      { columna: "fuerza_flop", valores: ["top", "set"] },
      { columna: "fuerza_turn", valores: ["set"] },
    ]);
  });

  it("adds no size condition to a filter that has 10", () => {
    const acciones = Array.from({ length: 10 }, () => nuevaCondicionAccion());
    const filtro = { ...filtroPorDefecto(), acciones };
    aplicarSpot(filtro, 6, "BTN", pasos(preflop), true, { ...extrasPorDefecto(), tamanos: ["x4+", null, null, null] });
    expect(filtro.acciones).toEqual(acciones);
  });
});

describe("saved spots", () => {
  const spot = (nombre: string) => ({
    nombre,
    jugadores: 6,
    heroe: "BTN",
    pasos: pasos("UTG:F HJ:F CO:F BTN:R"),
    extras: extrasPorDefecto(),
  });

  it.each<[string, Record<string, unknown>, boolean]>([
    ["a good spot", {}, true],
    ["a blank name", { nombre: "  " }, false],
    ["ten players", { jugadores: 10 }, false],
    ["Hero away from the table", { jugadores: 3, heroe: "UTG", pasos: [[]] }, false],
    ["a step of a seat not at the table", { jugadores: 3, heroe: "BTN" }, false],
    ["five streets", { pasos: [[], [], [], [], []] }, false],
    ["a step with an unknown letter", { pasos: [[{ posicion: "BB", letra: "A" }]] }, false],
    ["41 steps on a street", { pasos: [Array(41).fill({ posicion: "BB", letra: "X" })] }, false],
  ])("%s", (_caso, cambios, lee) => {
    expect(leerSpotAsistente({ ...spot("s"), ...cambios }) !== null).toBe(lee);
  });

  it("reads extras by street and fills what is missing", () => {
    const leido = leerSpotAsistente({ ...spot("s"), extras: { tamanos: ["50-75", "50-75"], fuerzas: [["top", "x", "top"]] } });
    expect(leido?.extras).toEqual({ tamanos: [null, "50-75", null, null], fuerzas: [["top"], [], []] });
  });

  it("keeps 50: a 51st fails, a saved name is replaced and moves last", () => {
    guardadoFuera("talvex-tracker.spots-asistente.v1", Array.from({ length: 50 }, (_, i) => spot(`s${i}`)));
    expect(guardarSpotAsistente(spot("nuevo") as never)).toBe(false);
    expect(guardarSpotAsistente({ ...spot(" s3 "), jugadores: 2, heroe: "SB", pasos: [[]] } as never)).toBe(true);
    const lista = spotsGuardados.leer();
    expect([lista.length, lista[49].nombre, lista[49].jugadores]).toEqual([50, "s3", 2]);
  });
});
