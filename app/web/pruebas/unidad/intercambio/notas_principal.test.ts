import { describe, expect, it, test, vi } from "vitest";

const pedidos: unknown[][] = [];
let fallar = false;
vi.mock("../../../src/filtros/consultas", () => ({
  consultas: {
    informe: vi.fn(async (filtro: unknown, agrupacion: string) => {
      pedidos.push(["informe", agrupacion, filtro]);
      if (fallar) throw "base de datos: caida";
      const estadisticas = Array.from({ length: 3 }, (_, i) => ({ porcentaje: i === 1 ? 22.25 : null }));
      return agrupacion === "total"
        ? [{ grupo: null, manos: 1500, netoBb: 12.5, bb100: 0.83, bb100Ev: 1.1, estadisticas }]
        : [{ grupo: "BTN", manos: 300, netoBb: 20, bb100: 6.67, bb100Ev: 5 }];
    }),
    listaManos: vi.fn(async (filtro: unknown, limite: number) => {
      pedidos.push(["listaManos", limite, filtro]);
      return [{ handKey: "winamax:1-2-3", posicion: "BTN", cartas: "AhKd", netoBb: -3 }];
    }),
  },
}));

const { compartirNotaRival, compartirNotaSesion, diaDeFiltro } = await import("../../../src/intercambio/notas_principal");
const { filtroPorDefecto } = await import("../../../src/filtros/filtro");

function salida() {
  const copiados: string[] = [];
  return { copiados, s: { enviar: async () => false, copiar: async (t: string) => void copiados.push(t) } };
}

describe("the main window's notes", () => {
  it("gathers the session: total, positions, the first 15 tagged hands and the filter link", async () => {
    pedidos.length = 0;
    const { s, copiados } = salida();
    const filtro = { ...filtroPorDefecto("Heroe"), desdeUtc: new Date(2026, 11, 1).getTime() / 1000, hastaUtc: null };
    const aviso = await compartirNotaSesion(filtro, [], s);
    expect(aviso).toBe("Talvex Cuaderno no está instalado en este equipo: se ha copiado para pegarlo en una nota.");
    expect(pedidos.map((p) => p.slice(0, 2))).toEqual([["informe", "total"], ["informe", "posicion"], ["listaManos", 15]]);
    expect(pedidos[2][2]).toMatchObject({ jugador: "Heroe", marcadas: true });
    expect(copiados).toHaveLength(1);
    expect(copiados[0]).toMatch(/^# Sesión 2026-12-01\n/);
    expect(copiados[0]).toContain("| BTN | 300 | 20,0 | 6,7 |");
    expect(copiados[0]).toContain("- [BTN · AhKd · -3,0 bb](talvex-tracker://mano/winamax:1-2-3)");
    expect(copiados[0]).toContain("[Abrir este informe en Talvex Tracker](talvex-tracker://filtro/");
  });

  it("writes the rival's statistics by the catalogue's order and shows the error notice when data fail", async () => {
    const { s, copiados } = salida();
    const catalogo = [
      { codigo: "vpip", nombre: "VPIP" },
      { codigo: "pfr", nombre: "PFR" },
    ];
    await compartirNotaRival(filtroPorDefecto("Villano"), catalogo, "Villano", s);
    expect(copiados[0]).toContain("| VPIP | PFR | 3bet | wtsd | wsd | rfi | f3bet | wwsf |");
    expect(copiados[0]).toContain("| – | 22,3 | – | – | – | – | – | – |");
    const error = vi.spyOn(console, "error").mockImplementation(() => undefined);
    fallar = true;
    expect(await compartirNotaRival(filtroPorDefecto("Villano"), catalogo, "Villano", s)).toBe(
      "No se ha podido preparar la nota para Talvex Cuaderno.",
    );
    fallar = false;
    error.mockRestore();
    expect(copiados).toHaveLength(1);
  });

  const dia = (y: number, m: number, d: number) => new Date(y, m - 1, d).getTime() / 1000;
  test.each([
    [{ desdeUtc: dia(2026, 12, 1), hastaUtc: dia(2026, 12, 8) }, "2026-12-01 – 2026-12-07"],
    [{ desdeUtc: dia(2026, 12, 1), hastaUtc: dia(2026, 12, 2) }, "2026-12-01"],
    [{ desdeUtc: null, hastaUtc: null }, "2026-12-14"],
    [{ desdeUtc: null, hastaUtc: null, fechaAtajo: "ayer" as const }, "2026-12-13"],
  ])("diaDeFiltro %#", (fechas, esperado) => {
    expect(diaDeFiltro({ ...filtroPorDefecto("x"), ...fechas }, new Date(2026, 11, 14, 15))).toBe(esperado);
  });
});
