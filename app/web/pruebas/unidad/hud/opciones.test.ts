import { describe, expect, it, test } from "vitest";

import {
  enteroTecleado,
  filtroDatosHud,
  filtrosPorDefecto,
  normalizarOpcionesHud,
  opcionesPorDefecto,
  type ReglaHud,
  reglaParaMesa,
  stackTecleado,
} from "../../../src/hud/opciones";

const regla = (r: Partial<ReglaHud>): ReglaHud => ({
  sala: "todas",
  asientos: 0,
  jugadoresMin: 1,
  jugadoresMax: 10,
  hud: "a",
  ...r,
});

describe("normalizarOpcionesHud", () => {
  const reglasDe = (reglas: unknown[]) => normalizarOpcionesHud({ cash: { reglas } }, ["a", "b"]).cash.reglas;

  test.each([
    ["5–3 loads as 5–5", { jugadoresMin: 5, jugadoresMax: 3, hud: "a" }, { jugadoresMin: 5, jugadoresMax: 5 }],
    ["7 seats load as any", { asientos: 7, hud: "a" }, { asientos: 0 }],
    ["an unknown room", { sala: "partypoker", hud: "a" }, { sala: "todas" }],
    ["players not whole", { jugadoresMin: 2.5, jugadoresMax: 11, hud: "a" }, { jugadoresMin: 1, jugadoresMax: 10 }],
    ["kept as stored", { sala: "winamax", asientos: 6, jugadoresMin: 2, jugadoresMax: 3, hud: "b" }, {
      sala: "winamax",
      asientos: 6,
      jugadoresMin: 2,
      jugadoresMax: 3,
      hud: "b",
    }],
  ])("a rule: %s", (_caso, entrada, esperado) => {
    expect(reglasDe([entrada])[0]).toMatchObject(esperado);
  });

  it("drops rules for missing HUDs and non-objects, of the first 40 entries", () => {
    expect(reglasDe([{ hud: "x" }, "a", { hud: 3 }, { hud: "b" }]).map((r) => r.hud)).toEqual(["b"]);
    const muchas = [...Array.from({ length: 40 }, () => ({ hud: "z" })), { hud: "a" }];
    expect(reglasDe(muchas)).toEqual([]);
  });

  test.each([
    ["not an object", 5, opcionesPorDefecto()],
    ["an empty object", {}, opcionesPorDefecto()],
  ])("%s gives the defaults", (_caso, entrada, esperado) => {
    expect(normalizarOpcionesHud(entrada, ["a"])).toEqual(esperado);
  });

  it("gives six open bands by default, none filtering", () => {
    expect(filtrosPorDefecto().tramosStack.map((t) => [t.desde, t.hasta, t.filtroMin, t.filtroMax])).toEqual([
      [1, 5, null, null],
      [5, 11, null, null],
      [11, 21, null, null],
      [21, 36, null, null],
      [36, 56, null, null],
      [56, null, null, null],
    ]);
  });

  it("reads the data filters field by field", () => {
    const filtros = normalizarOpcionesHud(
      {
        torneo: {
          filtros: {
            manosMin: 100_001,
            ultimasManos: 500,
            ultimasSemanas: 2.5,
            jugadoresFiltrados: [{ min: 3, max: 2 }, { min: 1, max: 4 }, { min: 5 }, "x", { min: 2, max: 10 }],
            tramosStack: [{ desde: -1, hasta: 10, filtroMin: 5, filtroMax: "6" }, { desde: 10, hasta: 100_001 }],
          },
        },
      },
      [],
    ).torneo.filtros;
    expect(filtros).toEqual({
      manosMin: 0,
      ultimasManos: 500,
      ultimasSemanas: 0,
      jugadoresFiltrados: [
        { min: 3, max: 3 },
        { min: 2, max: 4 },
        { min: 5, max: 5 },
        { min: 2, max: 10 },
      ],
      tramosStack: [
        { desde: 0, hasta: 10, filtroMin: 5, filtroMax: null },
        { desde: 10, hasta: null, filtroMin: null, filtroMax: null },
      ],
    });
    const sinTramos = normalizarOpcionesHud({ cash: { filtros: { tramosStack: [] } } }, []).cash.filtros;
    expect(sinTramos.tramosStack).toEqual([]);
  });
});

describe("reglaParaMesa", () => {
  const reglas = [
    regla({ sala: "pokerstars", asientos: 6, jugadoresMin: 2, jugadoresMax: 2, hud: "hu" }),
    regla({ hud: "todo" }),
  ];

  test.each([
    [{ sala: "pokerstars", asientos: 6, jugadores: 2 }, "hu"],
    [{ sala: "pokerstars", asientos: 6, jugadores: 3 }, "todo"],
    [{ sala: "winamax", asientos: 6, jugadores: 2 }, "todo"],
    [{ sala: "pokerstars", asientos: 9, jugadores: 2 }, "todo"],
  ])("%j takes %s", (mesa, hud) => {
    expect(reglaParaMesa(reglas, mesa)).toBe(hud);
  });

  it("gives none when no rule matches", () => {
    expect(reglaParaMesa([reglas[0]], { sala: "ipoker", asientos: 6, jugadores: 2 })).toBeUndefined();
    expect(reglaParaMesa([], { sala: "ipoker", asientos: 6, jugadores: 2 })).toBeUndefined();
  });
});

describe("filtroDatosHud", () => {
  const ahora = 1_700_000_000_500;
  const filtros = { ...filtrosPorDefecto(), jugadoresFiltrados: [{ min: 2, max: 3 }, { min: 2, max: 6 }] };

  test.each([
    ["range 2–3 with 3 players", 3, [2, 3]],
    ["range 2–3 missed, 2–6 taken", 4, [2, 3, 4, 5, 6]],
    ["no range holds 7", 7, []],
  ])("%s", (_caso, jugadores, mesa) => {
    expect(filtroDatosHud(filtros, jugadores, null, ahora).jugadoresMesa).toEqual(mesa);
  });

  it("with the range 2–3 alone, 4 players are not restricted", () => {
    const soloUno = { ...filtrosPorDefecto(), jugadoresFiltrados: [{ min: 2, max: 3 }] };
    expect(filtroDatosHud(soloUno, 4, null, ahora).jugadoresMesa).toEqual([]);
  });

  test.each([
    ["exactly 11 bb takes 11–21", 11, [7, 30]],
    ["just under 11 takes 5–11", 10.99, [3, null]],
    ["0.5 bb matches no band", 0.5, [null, null]],
    ["above 56 takes the open band", 400, [null, 90]],
    ["no stack known", null, [null, null]],
  ])("stack: %s", (_caso, stack, [min, max]) => {
    const tramos = filtrosPorDefecto().tramosStack;
    tramos[1].filtroMin = 3;
    tramos[2].filtroMin = 7;
    tramos[2].filtroMax = 30;
    tramos[5].filtroMax = 90;
    const dto = filtroDatosHud({ ...filtrosPorDefecto(), tramosStack: tramos }, 6, stack, ahora);
    expect([dto.stackMin, dto.stackMax]).toEqual([min, max]);
  });

  it("counts weeks back from now in whole seconds and sends exactly five keys", () => {
    const dto = filtroDatosHud({ ...filtrosPorDefecto(), ultimasSemanas: 2, ultimasManos: 300 }, 6, 20, ahora);
    expect(dto).toEqual({ jugadoresMesa: [], desdeUtc: 1_700_000_000 - 1_209_600, ultimas: 300, stackMin: null, stackMax: null });
    expect(Object.keys(dto).sort()).toEqual(["desdeUtc", "jugadoresMesa", "stackMax", "stackMin", "ultimas"]);
    expect(filtroDatosHud(filtrosPorDefecto(), 6, 20, ahora)).toMatchObject({ desdeUtc: null, ultimas: null });
  });
});

describe("typed values", () => {
  test.each([
    ["12", 12],
    ["12.6", 13],
    ["-4", 0],
    ["20000", 10_000],
    ["abc", 0],
    ["", 0],
  ])("whole number %j → %i", (texto, esperado) => {
    expect(enteroTecleado(texto, 0, 10_000)).toBe(esperado);
  });

  test.each([
    ["", null],
    ["  ", null],
    ["12,5", 12.5],
    ["12.5", 12.5],
    ["doce", 0],
    ["-3", 0],
    ["250000", 100_000],
  ])("stack bound %j → %s", (texto, esperado) => {
    expect(stackTecleado(texto)).toBe(esperado);
  });
});
