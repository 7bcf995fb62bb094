import { describe, expect, it, vi } from "vitest";

const argumentos: Record<string, unknown>[] = [];
vi.mock("../../../src/nucleo/puente", () => ({
  invocar: vi.fn(async (_comando: string, args: Record<string, unknown> = {}) => {
    argumentos.push(args);
    return null;
  }),
}));

const { consultas } = await import("../../../src/filtros/consultas");
const { filtroPorDefecto } = await import("../../../src/filtros/filtro");
const { modoJuego } = await import("../../../src/filtros/modo");

describe("filters sent by the commands", () => {
  const filtro = { ...filtroPorDefecto("yo"), fechaAtajo: "hoy" as const, rapidos: ["eliminado" as const] };
  const ultimos = () => argumentos[argumentos.length - 1];

  it("are normalised for the current mode unless one is given", async () => {
    modoJuego.actual.value = "cash";
    await consultas.informe(filtro, "total");
    expect(ultimos().filtro).toMatchObject({ modo: "cash", rapidos: [] });
    expect(ultimos().filtro).not.toHaveProperty("fechaAtajo");
    await consultas.listaManos(filtro, 10, 0, undefined, "torneo");
    expect(ultimos()).toMatchObject({ filtro: { modo: "torneo", rapidos: ["eliminado"] }, orden: null });
    await consultas.informeVistas(filtro, [filtro, filtro], "torneo");
    expect((ultimos().vistas as { modo: string }[]).map((v) => v.modo)).toEqual(["torneo", "torneo"]);
    await consultas.informePropias(filtro, "total", [{ oportunidad: filtro, hecho: filtro }]);
    expect(ultimos()).toMatchObject({ propias: [{ oportunidad: { modo: "cash" }, hecho: { modo: "cash" } }], barras: [] });
    await consultas.mezclaTamanosFiltros(filtro, filtro, 1, null);
    expect(ultimos()).toMatchObject({ oportunidad: { modo: "cash" }, hecho: { modo: "cash" } });
    await consultas.exportarMarcadas(filtro);
    expect(ultimos().filtro).toMatchObject({ jugador: "yo", modo: "cash", rapidos: [] });
    expect(ultimos().filtro).not.toHaveProperty("fechaAtajo");
  });

  it("go to goals without a mode", async () => {
    await consultas.progresoObjetivos([{ metrica: "manos", condiciones: filtro }, { metrica: "dias" }]);
    const [con, sin] = ultimos().peticiones as { condiciones: Record<string, unknown> | null }[];
    expect(Object.keys(con.condiciones ?? {})).toHaveLength(26);
    expect(con.condiciones).not.toHaveProperty("modo");
    expect(sin.condiciones).toBeNull();
  });
});
