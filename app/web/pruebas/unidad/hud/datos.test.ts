import { describe, expect, it } from "vitest";

import { filtroPorDefecto } from "../../../src/filtros/filtro";
import { crearDatosHud, type FuentesHud, type PropiaHud } from "../../../src/hud/datos";
import type { FilaHud } from "../../../src/hud/fila_hud";
import { celdaStat, type ConfigHud, nuevoBloque } from "../../../src/hud/modelo";
import type { FiltroHudDto, ModoHud } from "../../../src/hud/opciones";
import { textoCelda } from "../../../src/hud/texto_celda";

// A back end that answers a row for every player whose name does not start with "sin", records every call,
// and a clock the test moves.
function fuentesFalsas(propias: PropiaHud[] = []) {
  const llamadas: { jugadores: string[]; codigos: string[]; modo: ModoHud; filtro: FiltroHudDto | null }[] = [];
  const propiasPedidas: { filtro: unknown; n: number }[] = [];
  const estado = { ahora: 0, modo: "torneo" as ModoHud, falla: false, importacion: () => {} };
  const fuentes: FuentesHud = {
    async estadisticasHud(jugadores, codigos, modo, filtro) {
      llamadas.push({ jugadores, codigos, modo, filtro });
      if (estado.falla) throw "estadistica desconocida: zz";
      return jugadores
        .filter((j) => !j.startsWith("sin"))
        .map(
          (jugador): FilaHud => ({
            jugador,
            manos: 100,
            netoBb: 10,
            agresivasPost: 2,
            callsPost: 1,
            netoSd: 100,
            netoNosd: 200,
            contadores: codigos.map((_, i) => [i, 50]),
          }),
        );
    },
    async informePropias(filtro, _agrupacion, definiciones) {
      propiasPedidas.push({ filtro, n: definiciones.length });
      const modo = estado.modo;
      return [{ grupo: null, contadores: definiciones.map((_, i) => [modo === "cash" ? 1 : 2, 10 + i]), torneos: 3 }];
    },
    modoActual: () => estado.modo,
    propias: () => new Map(propias.map((p) => [p.id, p])),
    analizarPendientes: async () => {},
    codigosDeFormula: (texto) => [...texto.matchAll(/cases:([a-z0-9_]+)/g)].map((m) => m[1]),
    idsReferenciados: (texto) => [...texto.matchAll(/\[#([a-z0-9]+)\]/g)].map((m) => m[1]),
    valorFormula: (_texto, fila, codigos) => (fila.propias?.x1?.[0] ?? 0) + (fila.torneos ?? 0) + codigos.length,
    ahora: () => estado.ahora,
    alGuardarImportacion: (aviso) => {
      estado.importacion = aviso;
    },
  };
  return { fuentes, llamadas, propiasPedidas, estado };
}

function disenio(...codigos: string[]): ConfigHud {
  const bloque = nuevoBloque(1, 0);
  bloque.filas = [codigos.map(celdaStat)];
  return { mostrar: "todos", disposiciones: [{ id: "a", nombre: "G", mesa: "todas", bloques: [bloque] }] };
}

const sinFiltros = new Map<string, FiltroHudDto>();
const jugadores = (n: number, prefijo = "j") => Array.from({ length: n }, (_, i) => prefijo + i);

describe("datosHud", () => {
  it("serves the first ten players in one call when they share a filter", async () => {
    const { fuentes, llamadas } = fuentesFalsas();
    const { datosHud } = crearDatosHud(fuentes);
    const { codigos, datos } = await datosHud(jugadores(11), disenio("vpip", "manos", "af", "pfr"), sinFiltros);
    expect(codigos).toEqual(["vpip", "pfr"]);
    expect([...datos.keys()]).toEqual(jugadores(10));
    expect(llamadas).toEqual([{ jugadores: jugadores(10), codigos, modo: "torneo", filtro: null }]);
  });

  it("makes one call per distinct filter, with the mode given", async () => {
    const { fuentes, llamadas } = fuentesFalsas();
    const { datosHud } = crearDatosHud(fuentes);
    const a: FiltroHudDto = { jugadoresMesa: [2, 3, 4, 5, 6], desdeUtc: null, ultimas: null, stackMin: null, stackMax: null };
    const b: FiltroHudDto = { ...a, jugadoresMesa: [] };
    await datosHud(["a", "b", "c"], disenio("vpip"), new Map([["a", a], ["b", b], ["c", a]]), "cash");
    expect(llamadas.map((l) => [l.jugadores, l.filtro, l.modo])).toEqual([
      [["a", "c"], a, "cash"],
      [["b"], b, "cash"],
    ]);
  });

  it("asks for the first 40 codes; the others show a dash", async () => {
    const { fuentes, llamadas } = fuentesFalsas();
    const { datosHud } = crearDatosHud(fuentes);
    const todos = Array.from({ length: 45 }, (_, i) => "c" + i);
    const { codigos, datos } = await datosHud(["a"], disenio(...todos), sinFiltros);
    expect(llamadas[0].codigos).toEqual(todos.slice(0, 40));
    const celda = (codigo: string) =>
      textoCelda(celdaStat(codigo), datos.get("a"), codigos, nuevoBloque(), undefined, "a", {
        vsHeroe: { alLado: 0, sustituir: 0 },
        nombres: new Map(),
        propias: new Map(),
        notasJugador: 0,
        tieneNotaMano: false,
      }).texto;
    expect([celda("c39"), celda("c40")]).toEqual(["78", "–"]);
  });

  it("keeps a player without hands as such until an import is saved", async () => {
    const { fuentes, llamadas, estado } = fuentesFalsas();
    const { datosHud } = crearDatosHud(fuentes);
    const config = disenio("vpip");
    expect((await datosHud(["sinManos", "ana"], config, sinFiltros)).datos.has("sinManos")).toBe(false);
    await datosHud(["sinManos", "ana"], config, sinFiltros);
    expect(llamadas).toHaveLength(1);
    estado.importacion();
    await datosHud(["sinManos"], config, sinFiltros);
    expect(llamadas.map((l) => l.jugadores)).toEqual([["sinManos", "ana"], ["sinManos"]]);
  });

  it("keeps 300 rows for 10 minutes, least recently used out first", async () => {
    const { fuentes, llamadas, estado } = fuentesFalsas();
    const { datosHud } = crearDatosHud(fuentes);
    const config = disenio("vpip");
    for (let i = 0; i < 30; i++) await datosHud(jugadores(10, `g${i}-`), config, sinFiltros);
    estado.ahora = 60_000;
    await datosHud(["g0-0"], config, sinFiltros);
    await datosHud(["nuevo"], config, sinFiltros);
    const antes = llamadas.length;
    await datosHud(["g0-0", "g29-9"], config, sinFiltros);
    expect(llamadas).toHaveLength(antes);
    await datosHud(["g0-1"], config, sinFiltros);
    expect(llamadas).toHaveLength(antes + 1);
    estado.ahora = 60_000 + 600_001;
    await datosHud(["g0-0"], config, sinFiltros);
    expect(llamadas).toHaveLength(antes + 2);
  });

  it("keys rows by the mode sent, so a mode switch asks again", async () => {
    const { fuentes, llamadas, estado } = fuentesFalsas();
    const { datosHud } = crearDatosHud(fuentes);
    await datosHud(["ana"], disenio("vpip"), sinFiltros);
    estado.modo = "cash";
    await datosHud(["ana"], disenio("vpip"), sinFiltros);
    expect(llamadas.map((l) => l.modo)).toEqual(["torneo", "cash"]);
  });

  it("caches nothing from a failed call and passes its text on", async () => {
    const { fuentes, llamadas, estado } = fuentesFalsas();
    const { datosHud } = crearDatosHud(fuentes);
    estado.falla = true;
    await expect(datosHud(["ana"], disenio("vpip"), sinFiltros)).rejects.toBe("estadistica desconocida: zz");
    estado.falla = false;
    expect((await datosHud(["ana"], disenio("vpip"), sinFiltros)).datos.has("ana")).toBe(true);
    expect(llamadas).toHaveLength(2);
  });

  it("hands out copies, so completing one fetch never changes the cache", async () => {
    const { fuentes } = fuentesFalsas();
    const { datosHud } = crearDatosHud(fuentes);
    const primera = (await datosHud(["ana"], disenio("vpip"), sinFiltros)).datos.get("ana");
    if (primera) primera.contadores[0][0] = 999;
    expect((await datosHud(["ana"], disenio("vpip"), sinFiltros)).datos.get("ana")?.contadores[0][0]).toBe(0);
  });
});

describe("custom statistics in a HUD", () => {
  const filtro = (n: number) => ({ ...filtroPorDefecto(), jugadoresMesa: [n] });
  const propias: PropiaHud[] = [
    { id: "x1", tipo: "filtros", formula: "", oportunidad: filtro(1), hecho: filtro(2) },
    { id: "x2", tipo: "filtros", formula: "", oportunidad: filtro(3), hecho: filtro(4) },
    { id: "f1", tipo: "formula", formula: "cases:wtsd + [#x2]", oportunidad: filtroPorDefecto(), hecho: filtroPorDefecto() },
  ];

  it("counts the shown and referred filter statistics and evaluates formulas over the completed row", async () => {
    const { fuentes, llamadas, propiasPedidas } = fuentesFalsas(propias);
    const { datosHud } = crearDatosHud(fuentes);
    const f: FiltroHudDto = { jugadoresMesa: [2, 3], desdeUtc: 500, ultimas: 10, stackMin: 5, stackMax: 9 };
    const { codigos, datos } = await datosHud(["ana"], disenio("vpip", "p:x1", "p:f1", "p:borrada"), new Map([["ana", f]]));
    expect(codigos).toEqual(["vpip", "wtsd"]);
    expect(llamadas[0].codigos).toEqual(["vpip", "wtsd"]);
    // Table sizes and since time only; never the stack bounds or the last-hands limit.
    expect(propiasPedidas).toEqual([{ filtro: { ...filtroPorDefecto("ana"), jugadoresMesa: [2, 3], desdeUtc: 500 }, n: 2 }]);
    expect(datos.get("ana")).toMatchObject({ propias: { x1: [2, 10], x2: [2, 11] }, torneos: 3, formulas: { f1: 2 + 3 + 2 } });
  });

  it("keeps cash and tournament counters apart", async () => {
    const { fuentes, propiasPedidas, estado } = fuentesFalsas(propias);
    const { datosHud } = crearDatosHud(fuentes);
    const config = disenio("p:x1");
    expect((await datosHud(["ana"], config, sinFiltros)).datos.get("ana")?.propias).toEqual({ x1: [2, 10] });
    estado.modo = "cash";
    expect((await datosHud(["ana"], config, sinFiltros, "torneo")).datos.get("ana")?.propias).toEqual({ x1: [1, 10] });
    await datosHud(["ana"], config, sinFiltros, "torneo");
    expect(propiasPedidas).toHaveLength(2);
  });
});
