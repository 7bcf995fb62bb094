import { describe, expect, test, vi } from "vitest";
import { hasta } from "../esperar";

// The bridge's events are kept so that the test can play an import's progress; reports answer a total row.
const eventos = vi.hoisted(() => ({ oyentes: new Map<string, (e: { payload: unknown }) => void>(), informes: [] as unknown[] }));

vi.mock("../../../src/nucleo/puente", async (original) => ({
  ...(await original<object>()),
  invocar: vi.fn(async (comando: string, args: unknown) => {
    if (comando !== "informe") throw new Error(comando);
    eventos.informes.push(args);
    return [{ grupo: null, manos: 10, estadisticas: [] }];
  }),
  escuchar: vi.fn(async (evento: string, alLlegar: (e: { payload: unknown }) => void) => {
    eventos.oyentes.set(evento, alLlegar);
    return () => eventos.oyentes.delete(evento);
  }),
}));

const { almacenDeDetalle, cacheDetalles } = await import("../../../src/estadisticas/cache_detalle");
const { conCache } = await import("../../../src/estadisticas/detalle");
const { cargarCabecera, cargarVista } = await import("../../../src/estadisticas/pagina");
const { filtroPorDefecto } = await import("../../../src/filtros/filtro");

const progresoImportacion = async () => {
  await hasta(() => expect(eventos.oyentes.has("importacion-progreso")).toBe(true));
  return eventos.oyentes.get("importacion-progreso") as (e: { payload: unknown }) => void;
};

const pedir = () => {
  const pedido = vi.fn(async () => new Map([["set", 3]]));
  return pedido;
};

describe("the statistics page's detail cache", () => {
  test("a detail opened again reads what it had; another detail or another key asks", async () => {
    cacheDetalles.clear();
    const rfi = { codigo: "rfi", filtro: { posiciones: ["BTN"] }, fila: "BTN" };
    const primero = pedir();
    expect(await conCache(almacenDeDetalle(cacheDetalles, rfi), "cabecera", new Set([0]), primero)).toEqual(new Map([["set", 3]]));

    const casos: [string, unknown, string, number][] = [
      ["the same detail and key", { ...rfi }, "cabecera", 0],
      ["the same detail, another tab", rfi, "pestana:hace", 1],
      ["another row", { ...rfi, fila: "CO" }, "cabecera", 1],
      ["another filter", { ...rfi, filtro: { posiciones: ["CO"] } }, "cabecera", 1],
    ];
    for (const [caso, identidad, clave, veces] of casos) {
      const otra = pedir();
      const valor = await conCache(almacenDeDetalle(cacheDetalles, identidad), clave, new Set([0]), otra);
      expect(otra, caso).toHaveBeenCalledTimes(veces);
      expect(valor, caso).toEqual(new Map([["set", 3]]));
    }
  });

  test("an import that saved hands empties it; other phases keep it", async () => {
    cacheDetalles.clear();
    const almacen = almacenDeDetalle(cacheDetalles, { codigo: "vpip" });
    almacen.guardar("cabecera", "{}");
    const progreso = await progresoImportacion();
    progreso({ payload: { fase: "lectura", hechos: 1, total: 2 } });
    expect(almacen.leer("cabecera")).toBe("{}");
    progreso({ payload: { fase: "guardado", hechos: 1, total: 2 } });
    expect(almacen.leer("cabecera")).toBeUndefined();
  });
});

describe("the statistics page's header figures", () => {
  test("are asked once per filter, again for another filter or after an import saved hands", async () => {
    const { cacheCabeceras } = await import("../../../src/estadisticas/cache_detalle");
    cacheCabeceras.clear();
    const filtro = filtroPorDefecto("Hero");
    const pedidas = async (f: typeof filtro) => {
      eventos.informes.length = 0;
      const cabecera = await cargarCabecera(f, true, ["vpip"]);
      expect(cabecera.total?.manos).toBe(10);
      return eventos.informes.length;
    };
    // The filter's total, and the subject's base total unless the filter has no condition of its own and so
    // is its base.
    expect(await pedidas(filtro)).toBe(1);
    expect(await pedidas({ ...filtro })).toBe(0);
    expect(await pedidas({ ...filtro, posiciones: ["BTN"] })).toBe(2);
    expect(await pedidas({ ...filtro, jugador: "Villano" })).toBe(1);
    (await progresoImportacion())({ payload: { fase: "guardado", hechos: 1, total: 1 } });
    expect(await pedidas(filtro)).toBe(1);
  });

  // The program computes byte-identical requests once: the header's total is the report table's total row only
  // while its request is the table's very own.
  test.each([
    ["by position", "posicion", {}, new Set(["pfr", "wtsd"])],
    ["by hand class, counting every statistic", "mano", {}, null],
    ["by position, with a spot not yet chosen", "posicion", { estadisticas: [{ codigo: "vpip", estado: "oportunidad" as const }] }, new Set(["pfr"])],
    ["by saved hand groups: the groups' general total", "gruposMano", {}, new Set(["vpip"])],
  ])("beside the report %s, asks the table's own request", async (_caso, agrupacion, cambios, contados) => {
    const { cacheCabeceras } = await import("../../../src/estadisticas/cache_detalle");
    cacheCabeceras.clear();
    const filtro = { ...filtroPorDefecto("Hero"), ...cambios };
    const catalogo = ["vpip", "pfr"];
    eventos.informes.length = 0;
    await cargarVista(filtro, "informe", agrupacion, "manos", 100, catalogo, null, undefined, contados);
    const tabla = eventos.informes.map((a) => JSON.stringify(a));
    eventos.informes.length = 0;
    const cabecera = await cargarCabecera(filtro, true, catalogo, undefined, { agrupacion, contados });
    expect(cabecera.total?.manos).toBe(10);
    expect(cabecera.entera).toBeNull();
    // Besides it, at most the subject's base total, which carries no statistic.
    const conEstadisticas = eventos.informes.filter((a) => (a as { codigos?: unknown[] }).codigos?.length !== 0);
    expect(conEstadisticas).toHaveLength(1);
    expect(tabla).toContain(JSON.stringify(conEstadisticas[0]));
  });

  test("an active spot, or no table beside it, asks a whole row, which serves a later narrow header too", async () => {
    const { cacheCabeceras } = await import("../../../src/estadisticas/cache_detalle");
    cacheCabeceras.clear();
    const filtro = filtroPorDefecto("Hero");
    eventos.informes.length = 0;
    const entera = await cargarCabecera(filtro, true, ["vpip"], undefined, null);
    expect(entera.entera?.manos).toBe(10);
    expect(eventos.informes).toEqual([expect.not.objectContaining({ codigos: expect.anything() })]);
    eventos.informes.length = 0;
    expect((await cargarCabecera(filtro, true, ["vpip"], undefined, { agrupacion: "posicion", contados: null })).entera?.manos).toBe(10);
    expect(eventos.informes).toHaveLength(0);

    const conSpot = { ...filtro, estadisticas: [{ codigo: "vpip", estado: "hecho" as const }] };
    await cargarCabecera(conSpot, false, ["vpip"], undefined, { agrupacion: "posicion", contados: null });
    expect(eventos.informes[0]).toEqual(expect.objectContaining({ agrupacion: "total" }));
    expect(eventos.informes[0]).not.toHaveProperty("codigos");
  });
});

