import { describe, expect, test, vi } from "vitest";

import type { CategoriaBoardGuardada } from "../../../src/filtros/categorias_board";
import type { GrupoManoGuardado } from "../../../src/filtros/grupos_mano";

// `informe` answers by the last hand group's (or board category's) marker value and by the filter's statistic
// state: `figuras[marker]` = [done hands, opportunities, percentage, done profit].
const back = vi.hoisted(() => ({
  pedidas: [] as { filtro: Record<string, unknown>; agrupacion: string }[],
  figuras: {} as Record<string, [number, number, number | null, number | null]>,
}));

vi.mock("../../../src/nucleo/puente", async (original) => ({
  ...(await original<object>()),
  invocar: vi.fn(async (comando: string, args: { filtro: Record<string, unknown>; agrupacion: string }) => {
    if (comando !== "informe") throw new Error(comando);
    back.pedidas.push(args);
    const grupos = args.filtro.gruposMano as { bloques: { valores: string[] }[][] }[];
    const boards = args.filtro.boards as { grupos: { min: number }[][] }[];
    const marca = boards.length > 0 ? `b${boards.at(-1)?.grupos[0][0].min}` : (grupos.at(-1)?.bloques[0][0].valores[0] ?? "");
    const [hechas, oportunidades, porcentaje, beneficio] = back.figuras[marca] ?? [0, 0, null, null];
    const hecho = (args.filtro.estadisticas as { estado: string }[]).some((e) => e.estado === "hecho");
    const entrada = { hechos: hechas, oportunidades, porcentaje, beneficioHecho: beneficio };
    const total = { grupo: null, manos: hecho ? hechas : oportunidades, estadisticas: [entrada] };
    if (args.agrupacion === "total") return [total];
    return [{ grupo: "set", manos: total.manos, estadisticas: [entrada] }, total];
  }),
}));

const d = await import("../../../src/estadisticas/detalle");
const { filtroPorDefecto } = await import("../../../src/filtros/filtro");

const grupo = (nombre: string, calle: number, valor = "set"): GrupoManoGuardado => ({
  nombre,
  calle,
  bloques: [[{ no: false, tipo: "valor", valores: [valor] }]],
});
const categoria = (nombre: string, calle: number, marca: number): CategoriaBoardGuardada => ({
  nombre,
  calle,
  grupos: [[{ no: false, tipo: "alguna", min: marca, max: marca }]],
});

function filtrosCbet(gruposEnFiltro: GrupoManoGuardado[] = []) {
  const filtro = { ...filtroPorDefecto(), gruposMano: gruposEnFiltro };
  return d.filtrosDetalle("cbet_f", filtro, null);
}

describe("the hand groups the range tab breaks the statistic by", () => {
  test.each([
    ["only the statistic's street", [grupo("a", 1), grupo("b", 2), grupo("c", 1)], [], ["a", "c"]],
    ["none the done filter already uses", [grupo("a", 1), grupo("b", 1)], [grupo("a", 1)], ["b"]],
    ["the first 40 of them", Array.from({ length: 45 }, (_, i) => grupo(`g${i}`, 1)), [], Array.from({ length: 40 }, (_, i) => `g${i}`)],
  ])("%s", (_, guardados, enFiltro, esperados) => {
    expect(d.gruposDelDetalle(guardados, 1, filtrosCbet(enFiltro).hecho).map((g) => g.nombre)).toEqual(esperados);
  });

  test("each group counts the done hands, the percentage and the profit with it added; groups without hands drop", async () => {
    back.pedidas = [];
    back.figuras = { set: [6, 20, 30, 1.5], draw: [0, 8, 0, null] };
    const previo = grupo("previo", 1, "overpair");
    const filas = await d.cargarGruposMano(filtrosCbet([previo]), [grupo("Sets", 1, "set"), grupo("Proyectos", 1, "draw")], 0, false);
    expect(filas).toEqual([{ nombre: "Sets", manos: 6, porcentaje: 30, beneficio: 1.5 }]);
    // Both filters keep the filter's own group and get the new one last.
    const valores = (p: (typeof back.pedidas)[number]) =>
      (p.filtro.gruposMano as { bloques: { valores: string[] }[][] }[]).map((g) => g.bloques[0][0].valores[0]);
    expect(back.pedidas.map(valores)).toEqual(expect.arrayContaining([["overpair", "set"], ["overpair", "draw"]]));
    expect(new Set(back.pedidas.map((p) => (p.filtro.estadisticas as { estado: string }[])[0].estado))).toEqual(new Set(["hecho", "oportunidad"]));
  });

  test("a detail closed meanwhile asks for no further group and keeps no partial list", async () => {
    back.pedidas = [];
    back.figuras = { set: [6, 20, 30, 1.5] };
    let abierto = true;
    const grupos = [grupo("Sets", 1, "set"), grupo("Otro", 1, "set"), grupo("Más", 1, "set")];
    const carga = d.cargarGruposMano(filtrosCbet(), grupos, 0, false, () => {
      const sigue = abierto;
      abierto = false;
      return sigue;
    });
    await expect(carga).rejects.toThrow();
    expect(back.pedidas).toHaveLength(2);
  });
});

describe("the user's board categories in the boards tab", () => {
  test("categories of the street or an earlier one", () => {
    const guardadas = [categoria("flop", 1, 2), categoria("turn", 2, 3), categoria("river", 3, 4)];
    expect(d.categoriasDelDetalle(guardadas, 2).map((c) => c.nombre)).toEqual(["flop", "turn"]);
    expect(d.categoriasDelDetalle(guardadas, 1).map((c) => c.nombre)).toEqual(["flop"]);
  });

  test("each category is counted in both filters and its done hands broken down; one without opportunities drops", async () => {
    back.pedidas = [];
    back.figuras = { b2: [4, 10, 40, -0.5], b3: [0, 0, null, null] };
    const filas = await d.cargarCategoriasBoard(filtrosCbet(), [categoria("Secos", 1, 2), categoria("Vacía", 1, 3)], 1, 0, false);
    expect(filas.map((f) => [f.nombre, f.total.estadisticas[0].porcentaje, [...f.rango]])).toEqual([["Secos", 40, [["set", 4]]]]);
    const delSeco = back.pedidas.filter((p) => (p.filtro.boards as unknown[]).length === 1 && JSON.stringify(p.filtro.boards).includes('"min":2'));
    expect(delSeco.map((p) => p.agrupacion).sort()).toEqual(["linea_turn", "resp_flop", "total", "valor_flop"]);
  });

  test("a custom statistic's categories count its own two filters", async () => {
    back.figuras = { b2: [3, 12, null, null] };
    const base = filtrosCbet();
    const filas = await d.cargarCategoriasBoard({ oportunidad: base.oportunidad, hecho: base.hecho }, [categoria("Secos", 1, 2)], 1, 1, true);
    expect(filas[0].total.estadisticas[1]).toMatchObject({ hechos: 3, oportunidades: 12, porcentaje: 25 });
  });
});
