import { beforeEach, describe, expect, it, vi } from "vitest";

import { guardadoFuera } from "./almacen";

// The fake bridge: each report answers after a delay chosen by the test, or fails.
const llamadas: { filtro: { gruposMano: unknown[]; boards: unknown[] }; agrupacion: string }[] = [];
let responder: (filtro: { gruposMano: { calle: number }[]; boards: unknown[] }, agrupacion: string) => Promise<unknown>;
vi.mock("../../../src/nucleo/puente", () => ({
  invocar: vi.fn((_comando: string, args: { filtro: never; agrupacion: string }) => {
    llamadas.push(args);
    return responder(args.filtro, args.agrupacion);
  }),
  invocarAlSalir: vi.fn(async () => null),
  escuchar: vi.fn(async () => () => {}),
}));

const { informeAgrupado } = await import("../../../src/filtros/informe_agrupado");
const { filtroPorDefecto } = await import("../../../src/filtros/filtro");

const grupo = (nombre: string, calle: number) => ({ nombre, calle, bloques: [[{ no: false, tipo: "fuerza", valores: ["top"] }]] });
// How many requests had been sent when the first answer arrived.
let enviadasAlResponder: number | null = null;
const tras = <T>(ms: number, valor: T) =>
  new Promise<T>((r) =>
    setTimeout(() => {
      enviadasAlResponder ??= llamadas.length;
      r(valor);
    }, ms),
  );

beforeEach(() => {
  llamadas.length = 0;
  enviadasAlResponder = null;
  // Three groups told apart by their street: the later ones answer first; the river group matches nothing.
  guardadoFuera("talvex-tracker.grupos-mano.v1", [grupo("flop", 1), grupo("turn", 2), grupo("river", 3), grupo("ya", 1)]);
});

describe("informeAgrupado", () => {
  it("asks all at once and keeps the saved list's order whatever order the answers come in", async () => {
    responder = (filtro) => {
      // The plain request carries only the filter's own group.
      const calle = filtro.gruposMano[1]?.calle;
      if (calle === undefined) return tras(5, [{ grupo: "BTN", manos: 9 }, { grupo: null, manos: 100 }]);
      return tras(30 - calle * 10, [{ grupo: null, manos: calle === 3 ? 0 : calle * 10 }]);
    };
    const filtro = { ...filtroPorDefecto("yo"), gruposMano: [grupo("ya", 1) as never] };
    const filas = await informeAgrupado(filtro, "gruposMano");
    expect(filas).toEqual([
      { grupo: "flop", manos: 10 },
      { grupo: "turn", manos: 20 },
      { grupo: null, manos: 100 },
    ]);
    expect(llamadas.map((l) => l.agrupacion)).toEqual(["total", "total", "total", "total"]);
    expect(enviadasAlResponder).toBe(4);
    expect(llamadas[1].filtro.gruposMano).toHaveLength(2);
  });

  it("one failing request fails the whole grouping with its text", async () => {
    let n = 0;
    responder = () => (++n === 3 ? Promise.reject("base de datos: x") : tras(1, [{ grupo: null, manos: 1 }]));
    await expect(informeAgrupado(filtroPorDefecto("yo"), "gruposMano")).rejects.toBe("base de datos: x");
  });

  it("with no saved categories gives only the filter's total; other groupings pass through", async () => {
    guardadoFuera("talvex-tracker.categorias-board.v1", []);
    responder = async (_f, agrupacion) => [{ grupo: agrupacion, manos: 3 }, { grupo: null, manos: 5 }];
    expect(await informeAgrupado(filtroPorDefecto("yo"), "boards")).toEqual([{ grupo: null, manos: 5 }]);
    expect(await informeAgrupado(filtroPorDefecto("yo"), "posicion")).toEqual([
      { grupo: "posicion", manos: 3 },
      { grupo: null, manos: 5 },
    ]);
  });
});
