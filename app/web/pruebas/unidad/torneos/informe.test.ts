import { utc } from "../filtros/madrid";

import { describe, expect, it, test } from "vitest";

import type { FilaManosTorneo, FilaTorneo } from "../../../src/torneos/filas";
import { calcularInforme, lunesLocal, opcionesFiltro } from "../../../src/torneos/informe";
import {
  alternarColumna,
  informePorDefecto,
  type InformeGuardado,
  leerInforme,
  leerInformesGuardados,
  ordenTrasClic,
} from "../../../src/torneos/informes_guardados";
import { type ContextoInformeTorneos, kContextoVacio, necesitaManos } from "../../../src/torneos/metricas";
import { textoPuesto } from "../../../src/torneos/mostrar";

let siguiente = 0;
function torneo(campos: Partial<FilaTorneo>): FilaTorneo {
  siguiente++;
  return {
    torneoKey: `ps:${siguiente}`,
    sala: "ps",
    inicioUtc: utc(2024, 5, 6, 18),
    finUtc: utc(2024, 5, 6, 19),
    buyin: 1000,
    fee: 100,
    bote: 10000,
    premio: 0,
    jugadores: 9,
    tipoMesa: "SNG",
    puesto: 5,
    manos: 0,
    ...campos,
  };
}

function informe(campos: Partial<InformeGuardado>): InformeGuardado {
  return { ...informePorDefecto("Prueba"), agrupacion: "total", columnas: ["torneos"], ...campos };
}

// Times in Madrid summer time (UTC+2): 20:00 local is 18:00 UTC.
const local = (hora: number, minuto = 0, dia = 6) => utc(2024, 5, dia, hora - 2) + minuto * 60;

const total = (t: FilaTorneo[], i: Partial<InformeGuardado>, contexto = kContextoVacio, hueco?: number) =>
  calcularInforme(t, informe(i), contexto, hueco).filas.at(-1)!.valores;

describe("hours played and sessions", () => {
  it("counts overlapping tournaments once: 2.5 h and 1.2 tables at a time", () => {
    const t = [
      torneo({ inicioUtc: local(20), finUtc: local(21) }),
      torneo({ inicioUtc: local(20, 30), finUtc: local(21, 30) }),
      torneo({ inicioUtc: local(22), finUtc: local(23) }),
    ];
    const [horas, mesas] = total(t, { columnas: ["horas", "mesas_vez"] });
    expect(horas).toBe(2.5);
    expect(mesas).toBeCloseTo(1.2, 10);
  });

  it.each([
    ["touching intervals merge", [local(21), local(22)], 2, 1],
    ["a gap adds nothing", [local(21, 30), local(22)], 1.5, 2],
    ["an end not after the start is dropped", [local(21), local(19)], 1, 1],
  ])("%s", (_caso, [inicio, fin], horas, sesiones) => {
    const t = [torneo({ inicioUtc: local(20), finUtc: local(21) }), torneo({ inicioUtc: inicio, finUtc: fin })];
    expect(total(t, { columnas: ["horas"] })[0]).toBe(horas);
    expect(calcularInforme(t, informe({ agrupacion: "sesion" }), kContextoVacio, 5).filas).toHaveLength(sesiones + 1);
  });

  it.each([
    [29, 30, 1],
    [31, 30, 2],
    [31, 45, 1],
  ])("a start %i min after the session's latest end with a gap of %i min makes %i session(s)", (minutos, hueco, sesiones) => {
    const t = [
      torneo({ inicioUtc: local(18), finUtc: local(20) }),
      torneo({ inicioUtc: local(18, 30), finUtc: local(19) }),
      torneo({ inicioUtc: local(20, minutos), finUtc: local(22) }),
    ];
    const filas = calcularInforme(t, informe({ agrupacion: "sesion" }), kContextoVacio, hueco).filas;
    expect(filas).toHaveLength(sesiones + 1);
    expect(filas[filas.length - 2].grupo).toBe(String(local(18)));
  });
});

describe("groups in local time", () => {
  it.each<[InformeGuardado["agrupacion"], number, string]>([
    ["dia", utc(2024, 3, 31, 22), "2024-04-01"],
    ["semana", utc(2024, 3, 31, 21), "2024-03-25"],
    ["semana", utc(2024, 4, 1, 8), "2024-04-01"],
    ["mes", utc(2024, 3, 31, 23), "2024-04"],
    ["anio", utc(2023, 12, 31, 23), "2024"],
    ["dia_semana", utc(2024, 3, 31, 12), "7"],
    ["hora", utc(2024, 1, 10, 7), "8"],
  ])("%s of %i is %s", (agrupacion, inicioUtc, clave) => {
    const filas = calcularInforme([torneo({ inicioUtc })], informe({ agrupacion }), kContextoVacio).filas;
    expect(filas.map((f) => f.grupo)).toEqual([clave, null]);
  });

  it("a week over the spring change of time still starts on its Monday", () => {
    expect(lunesLocal(utc(2024, 3, 31, 20))).toBe("2024-03-25");
  });

  it("a filter to a date range with no tournament leaves the total row, with 0 tournaments and no ratios", () => {
    const filtro = { desde: "2025-01-01", hasta: "2025-01-31", salas: [], buyins: [] };
    const filas = calcularInforme([torneo({})], informe({ agrupacion: "dia", filtro, columnas: ["torneos", "roi", "itm", "horas"] }), kContextoVacio).filas;
    expect(filas).toEqual([{ grupo: null, valores: [0, null, null, 0] }]);
  });

  it.each([
    ["one day", { desde: "2024-05-07", hasta: "2024-05-07", salas: [], buyins: [] }, 1],
    ["a room", { desde: null, hasta: null, salas: ["gg"], buyins: [] }, 1],
    ["a buy-in with its fee", { desde: null, hasta: null, salas: [], buyins: [1100] }, 2],
    ["nothing ticked", { desde: null, hasta: null, salas: [], buyins: [] }, 3],
  ])("the filter keeps %s", (_caso, filtro, torneos) => {
    const t = [torneo({}), torneo({ sala: "gg", buyin: 500, fee: 50 }), torneo({ inicioUtc: utc(2024, 5, 7, 12) })];
    expect(total(t, { filtro })[0]).toBe(torneos);
  });

  it("offers the distinct rooms and buy-ins, sorted", () => {
    const t = [torneo({ sala: "ps" }), torneo({ sala: "gg", buyin: 200, fee: 20 }), torneo({ buyin: 10000, fee: 900 })];
    expect(opcionesFiltro(t)).toEqual({ salas: ["gg", "ps"], buyins: [220, 1100, 10900] });
  });
});

describe("sorting", () => {
  const t = [
    torneo({ sala: "a", premio: 3000 }),
    torneo({ sala: "b", premio: 0 }),
    torneo({ sala: "c", premio: 3000 }),
    torneo({ sala: "d", premio: 5000 }),
  ];
  it.each([
    [{ clave: "beneficio", desc: true }, ["d", "c", "a", "b"]],
    [{ clave: "beneficio", desc: false }, ["b", "a", "c", "d"]],
    [{ clave: "grupo", desc: true }, ["d", "c", "b", "a"]],
    [{ clave: "roi", desc: false }, ["a", "b", "c", "d"]],
  ])("%j", (orden, grupos) => {
    const filas = calcularInforme(t, informe({ agrupacion: "sala", columnas: ["beneficio"], orden }), kContextoVacio).filas;
    expect(filas.map((f) => f.grupo)).toEqual([...grupos, null]);
  });

  it("puts null values last going down and first going up, and compares numeric keys as numbers", () => {
    const s = [torneo({ buyin: 0, fee: 0, bote: 0 }), torneo({ buyin: 900, fee: 100 }), torneo({ buyin: 10000, fee: 0 })];
    const filas = (desc: boolean) =>
      calcularInforme(s, informe({ agrupacion: "buyin", columnas: ["roi"], orden: { clave: "roi", desc } }), kContextoVacio).filas.map((f) => f.grupo);
    expect(filas(true)).toEqual(["10000", "1000", "0", null]);
    expect(filas(false)).toEqual(["0", "1000", "10000", null]);
    const porClave = calcularInforme(s, informe({ agrupacion: "buyin", orden: { clave: "grupo", desc: false } }), kContextoVacio).filas;
    expect(porClave.map((f) => f.grupo)).toEqual(["0", "1000", "10000", null]);
  });

  it.each([
    [{ clave: "grupo", desc: true }, "roi", { clave: "roi", desc: true }],
    [{ clave: "roi", desc: true }, "roi", { clave: "roi", desc: false }],
    [{ clave: "roi", desc: false }, "roi", { clave: "roi", desc: true }],
  ])("a header click on %j with %s gives %j", (antes, clave, despues) => {
    expect(ordenTrasClic(antes, clave)).toEqual(despues);
  });
});

describe("metrics", () => {
  it("takes the multiplier from the prize pool over the buy-in without fee; a free tournament counts 0", () => {
    const t = [torneo({ buyin: 1000, fee: 100, bote: 9000 }), torneo({ buyin: 0, fee: 0, bote: 50000 })];
    expect(total(t, { columnas: ["multiplicador_medio"] })).toEqual([4.5]);
    const filas = calcularInforme(t, informe({ agrupacion: "multiplicador", orden: { clave: "grupo", desc: false } }), kContextoVacio).filas;
    expect(filas.map((f) => f.grupo)).toEqual(["0", "9", null]);
  });

  it("sums the money and volume metrics of the catalogue", () => {
    const t = [
      torneo({ premio: 5000, puesto: 1, manos: 40, inicioUtc: local(20), finUtc: local(21) }),
      torneo({ premio: 0, puesto: 7, manos: 0, inicioUtc: local(20, 0, 7), finUtc: local(20, 30, 7) }),
    ];
    const columnas = [
      "torneos", "manos", "manos_torneo", "dias", "torneos_dia", "itm", "primeros", "pct_primero", "puesto_medio",
      "buyins", "rake", "rake_pct", "coste", "buyin_medio", "premios", "premio_maximo", "beneficio",
      "beneficio_torneo", "roi", "horas", "horas_dia", "torneos_hora", "manos_hora", "rake_hora", "beneficio_hora",
      "duracion_media",
    ];
    expect(total(t, { columnas })).toEqual([
      2, 40, 20, 2, 1, 50, 1, 50, 4,
      2000, 200, 100 * 200 / 2200, 2200, 1100, 5000, 5000, 2800,
      1400, 100 * 2800 / 2200, 1.5, 0.75, 2 / 1.5, 40 / 1.5, 200 / 1.5, 2800 / 1.5,
      45,
    ]);
  });

  it("reads the hand metrics and statistic columns from the hand rows of the group's tournaments", () => {
    const a = torneo({ manos: 50 });
    const b = torneo({ manos: 50 });
    const c = torneo({ manos: 0 });
    const fila = (t: FilaTorneo, netoBb: number, contadores: [number, number][]): FilaManosTorneo => ({
      torneoKey: t.torneoKey, manos: 50, netoBb, netoEvBb: netoBb - 5, ganadas: 10, showdowns: 5, ganadasShowdown: 3,
      agresivasPost: 6, callsPost: 3, neto: netoBb * 100, netoEv: (netoBb - 5) * 100, contadores,
    });
    const contexto: ContextoInformeTorneos = {
      porTorneo: new Map([[a.torneoKey, fila(a, 20, [[10, 40], [1, 2]])], [b.torneoKey, fila(b, -10, [[5, 20]])]]),
      codigos: ["vpip", "pfr"],
      formulas: null,
    };
    const columnas = ["bb100", "bb100_ev", "chips", "chips_torneo", "neto_bb", "dif_ev_bb", "ganadas_pct", "af", "st:vpip", "st:pfr", "st:wtsd"];
    expect(total([a, b, c], { columnas }, contexto)).toEqual([10, 0, 1000, 500, 10, 10, 20, 2, 25, 50]);
    expect(total([c], { columnas: ["bb100", "chips", "neto_bb", "st:vpip"] }, contexto)).toEqual([null, null, null, null]);
  });

  it("evaluates a formula column over the group's variables, and leaves out one the lookup does not know", () => {
    const t = [torneo({ premio: 4400 }), torneo({})];
    const contexto: ContextoInformeTorneos = {
      ...kContextoVacio,
      formulas: (id) => (id === "roi2" ? { formato: "numero", decimales: 1, valor: (leer) => (leer("prizes")! - leer("buyin")!) / leer("tournaments")! } : undefined),
    };
    const calculado = calcularInforme(t, informe({ columnas: ["f:roi2", "f:otra", "torneos"] }), contexto);
    expect(calculado.columnas.map((c) => [c.clave, c.formato])).toEqual([["f:roi2", "decimal"], ["torneos", "entero"]]);
    expect(calculado.filas.at(-1)!.valores).toEqual([11, 2]);
  });

  it.each([
    [["torneos", "beneficio"], false],
    [["torneos", "bb100"], true],
    [["st:vpip"], true],
    [["f:abc"], true],
  ])("%j needs hand rows: %s", (columnas, si) => {
    expect(necesitaManos(columnas)).toBe(si);
  });
});

describe("saved reports", () => {
  const valido = { id: "x", nombre: "  Semanal ", agrupacion: "semana", columnas: ["torneos"], orden: { clave: "roi", desc: false } };

  it.each([
    ["columns: duplicates, unknown keys and a statistic column", { columnas: ["roi", "roi", "nope", "st:vpip", "f:Mal"] }, { columnas: ["roi", "st:vpip"] }],
    ["a name trimmed and cut at 60", { nombre: ` ${"n".repeat(70)} ` }, { nombre: "n".repeat(60) }],
    ["an id cut at 40", { id: "i".repeat(50) }, { id: "i".repeat(40) }],
    ["an order missing its direction", { orden: { clave: "roi" } }, { orden: { clave: "grupo", desc: true } }],
    [
      "a filter's wrong fields",
      { filtro: { desde: "2024-5-01", hasta: "2024-05-31", salas: ["ps", 3], buyins: [1100, -1, 2.5, "9"] } },
      { filtro: { desde: null, hasta: "2024-05-31", salas: ["ps"], buyins: [1100] } },
    ],
    ["a filter that is not an object", { filtro: [1] }, { filtro: { desde: null, hasta: null, salas: [], buyins: [] } }],
  ])("%s", (_caso, cambio, esperado) => {
    const leido = leerInforme({ ...valido, ...cambio });
    expect(leido).toMatchObject({ nombre: "Semanal", agrupacion: "semana", ...esperado });
  });

  it.each([
    ["a blank name", { nombre: "   " }],
    ["an unknown grouping", { agrupacion: "minuto" }],
    ["no id", { id: undefined }],
  ])("drops a record with %s", (_caso, cambio) => {
    expect(leerInforme({ ...valido, ...cambio })).toBeNull();
  });

  it("loads the first 50 of 60 valid reports, a repeated id renamed; a value that is no list is no saved list", () => {
    const lista = Array.from({ length: 60 }, (_, i) => ({ ...valido, id: i === 1 ? "r0" : `r${i}` }));
    const leidos = leerInformesGuardados(lista)!;
    expect(leidos).toHaveLength(50);
    expect(leidos[0].id).toBe("r0");
    expect(leidos[1].id).not.toBe("r0");
    expect(new Set(leidos.map((r) => r.id)).size).toBe(50);
    expect(leerInformesGuardados({})).toBeNull();
    expect(leerInformesGuardados([])).toEqual([]);
  });
});

describe("the editor's columns", () => {
  it("appends a ticked column, removes an unticked one, and ignores a 31st", () => {
    const treinta = Array.from({ length: 30 }, (_, i) => `st:c${i}`);
    expect(alternarColumna(["torneos"], "roi")).toEqual(["torneos", "roi"]);
    expect(alternarColumna(["torneos", "roi"], "torneos")).toEqual(["roi"]);
    expect(alternarColumna(treinta, "roi")).toEqual(treinta);
  });
});

describe("the last tournaments' place", () => {
  test.each([
    ["with the field", { puesto: 3, jugadores: 180, sala: "PokerStars" }, "3 / 180"],
    ["an iPoker session's table seats are no field", { puesto: 3, jugadores: 9, sala: "iPoker" }, "3"],
    ["a place beyond the count", { puesto: 102, jugadores: 9, sala: "Winamax" }, "102"],
    ["no count", { puesto: 1, jugadores: 0, sala: "PokerStars" }, "1"],
  ])("%s", (_caso, torneo, texto) => {
    expect(textoPuesto(torneo)).toBe(texto);
  });
});
