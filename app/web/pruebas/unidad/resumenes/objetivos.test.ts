import "../filtros/madrid";

import { describe, expect, it } from "vitest";

import {
  leerObjetivo,
  leerObjetivos,
  nuevoObjetivo,
  type Objetivo,
  periodoObjetivo,
  planObjetivos,
  progresoObjetivo,
  tiempoQueda,
} from "../../../src/resumenes/objetivos";
import { lineaEstado, tituloObjetivo } from "../../../src/resumenes/textos_objetivo";

const local = (a: number, m: number, d: number, h = 0, min = 0) => new Date(a, m - 1, d, h, min);
const s = (f: Date) => f.getTime() / 1000;
const objetivo = (campos: Partial<Objetivo>): Objetivo => ({ ...nuevoObjetivo(0.5), id: "o1", ...campos });

describe("periods in local calendar time", () => {
  it.each<[Objetivo["periodo"], number, Date, Date, Date]>([
    ["dia", 1, local(2024, 3, 31, 10), local(2024, 3, 30), local(2024, 3, 31)],
    ["semana", 0, local(2024, 6, 9, 21), local(2024, 6, 3), local(2024, 6, 10)],
    ["semana", 1, local(2024, 6, 3, 0, 30), local(2024, 5, 27), local(2024, 6, 3)],
    ["mes", 2, local(2024, 1, 15), local(2023, 11, 1), local(2023, 12, 1)],
    ["trimestre", 1, local(2024, 5, 20), local(2024, 1, 1), local(2024, 4, 1)],
    ["ano", 8, local(2024, 5, 20), local(2016, 1, 1), local(2017, 1, 1)],
  ])("%s, %i back from %s", (periodo, n, ahora, desde, hasta) => {
    expect(periodoObjetivo({ periodo, desde: "", hasta: "" }, n, ahora)).toEqual({ desde: s(desde), hasta: s(hasta) });
  });

  it("gives the week of the spring change of time its 167 hours, and a custom range only its current period", () => {
    const p = periodoObjetivo({ periodo: "semana", desde: "", hasta: "" }, 0, local(2024, 3, 28, 12))!;
    expect((p.hasta - p.desde) / 3600).toBe(167);
    const rango = { periodo: "personalizado" as const, desde: "2024-05-01", hasta: "2024-05-10" };
    expect(periodoObjetivo(rango, 0, local(2024, 6, 1))).toEqual({ desde: s(local(2024, 5, 1)), hasta: s(local(2024, 5, 11)) });
    expect(periodoObjetivo(rango, 1, local(2024, 6, 1))).toBeNull();
  });
});

describe("the request list", () => {
  it("asks 9 periods of a goal, 1 of a custom range: 26 × 9 + 4 = 238 for 30 goals", () => {
    const objetivos = Array.from({ length: 30 }, (_, i) =>
      objetivo(i < 26 ? { id: `o${i}`, periodo: "semana" } : { id: `o${i}`, periodo: "personalizado", desde: "2024-05-01", hasta: "2024-05-02" }),
    );
    const plan = planObjetivos(objetivos, local(2024, 6, 9, 21), 30, new Set());
    expect(plan.peticiones).toHaveLength(238);
    expect(plan.porObjetivo[29]).toHaveLength(1);
    expect(plan.peticiones[0]).toEqual({
      metrica: "manos",
      desdeUtc: s(local(2024, 6, 3)),
      hastaUtc: s(local(2024, 6, 10)),
      tipoJuego: null,
      huecoSesion: 1800,
      condiciones: null,
      estadistica: null,
    });
  });

  it("sends nothing for a goal on a statistic the catalogue lacks, so the others keep their progress", () => {
    const objetivos = [
      objetivo({ id: "a", avanzado: true, metrica: "estadistica", estadistica: "nope", meta: 20 }),
      objetivo({ id: "b", avanzado: true, metrica: "estadistica", estadistica: "vpip", meta: 20, tipoJuego: "cash" }),
    ];
    const plan = planObjetivos(objetivos, local(2024, 6, 9), 45, new Set(["vpip"]));
    expect(plan.porObjetivo.map((p) => p.length)).toEqual([0, 9]);
    expect(plan.peticiones[0]).toMatchObject({ estadistica: "vpip", tipoJuego: "cash", huecoSesion: 2700 });
  });
});

describe("progress", () => {
  const plan = (o: Objetivo, ahora: Date) => planObjetivos([o], ahora, 30, new Set()).porObjetivo[0].map((p) => p.periodo);

  it("a weekly goal on a Sunday evening is nearly over, with hours left", () => {
    const o = objetivo({ periodo: "semana", meta: 1000 });
    const ahora = local(2024, 6, 9, 21);
    const p = progresoObjetivo(o, plan(o, ahora), [800, 1000, 1200, 300, 1000], ahora)!;
    expect(p.transcurrido).toBeGreaterThan(0.98);
    expect([p.terminado, p.hecho, p.falta]).toEqual([false, false, 200]);
    expect(tiempoQueda(p.queda)).toEqual({ clave: "objetivos.quedaH", n: 3 });
    expect(p.historial.map((h) => h.valor)).toEqual([0, 0, 0, 0, 1000, 300, 1200, 1000]);
    expect([p.racha, p.cumplidosAntes]).toEqual([2, 3]);
  });

  it("a custom range that ended short has no history and says how much was missing", () => {
    const o = objetivo({ periodo: "personalizado", desde: "2024-05-01", hasta: "2024-05-10", meta: 5000 });
    const ahora = local(2024, 6, 1);
    const p = progresoObjetivo(o, plan(o, ahora), [3200], ahora)!;
    expect([p.terminado, p.hecho, p.falta, p.historial.length]).toEqual([true, false, 1800, 0]);
  });

  it.each([
    ["while the period runs", local(2024, 6, 5, 12), false],
    ["once it has ended", local(2024, 6, 15, 12), true],
  ])("a goal of at most a target, under it, is done only once ended: %s", (_caso, ahora, hecho) => {
    const o = objetivo({ avanzado: true, comparacion: "max", metrica: "rake", meta: 50, periodo: "personalizado", desde: "2024-06-01", hasta: "2024-06-10" });
    const p = progresoObjetivo(o, plan(o, ahora), [30], ahora)!;
    expect([p.cumple, p.hecho, p.falta]).toEqual([true, hecho, 20]);
  });

  it.each([
    [20, { clave: "objetivos.quedaMin", n: 1 }],
    [50 * 60, { clave: "objetivos.quedaMin", n: 50 }],
    [47 * 3600, { clave: "objetivos.quedaH", n: 47 }],
    [3 * 86400 + 7200, { clave: "objetivos.quedaD", n: 3 }],
  ])("%i s left reads %j", (segundos, texto) => {
    expect(tiempoQueda(segundos)).toEqual(texto);
  });
});

describe("stored goals", () => {
  const valido = { id: "abc1", metrica: "manos", meta: 500, periodo: "dia" };

  it.each([
    ["an advanced metric without the advanced flag", { metrica: "roi" }],
    ["a target of 0", { meta: 0 }],
    ["a target above a billion", { meta: 1_000_000_001 }],
    ["an id with capitals", { id: "Abc" }],
    ["a custom range ending before it starts", { periodo: "personalizado", desde: "2024-05-10", hasta: "2024-05-01" }],
    ["a custom range with a day that does not exist", { periodo: "personalizado", desde: "2024-02-30", hasta: "2024-03-01" }],
    ["a statistic goal without its code", { avanzado: true, metrica: "estadistica" }],
  ])("drops %s", (_caso, cambio) => {
    expect(leerObjetivo({ ...valido, ...cambio })).toBeNull();
  });

  it("keeps the advanced fields only on an advanced goal, without the filter's subject", () => {
    const campos = { comparacion: "max", condiciones: { jugador: "x", posiciones: ["BTN"] }, condicionesNombre: "BTN", tipoJuego: "poker" };
    expect(leerObjetivo({ ...valido, ...campos })).toMatchObject({ comparacion: "min", condiciones: null, condicionesNombre: "", tipoJuego: "todos" });
    const avanzado = leerObjetivo({ ...valido, ...campos, avanzado: true })!;
    expect(avanzado).toMatchObject({ comparacion: "max", condicionesNombre: "BTN" });
    expect(avanzado.condiciones).toMatchObject({ jugador: "", posiciones: ["BTN"] });
  });

  it("loads the first 30 valid goals", () => {
    const lista = [{ id: "x" }, ...Array.from({ length: 35 }, (_, i) => ({ ...valido, id: `o${i}` }))];
    const leidos = leerObjetivos(lista);
    expect(leidos.map((o) => o.id)).toEqual(Array.from({ length: 30 }, (_, i) => `o${i}`));
    expect(leerObjetivos("nada")).toEqual([]);
  });
});

describe("the card's state line", () => {
  const estado = (o: Objetivo, ahora: Date, valores: number[]) => {
    const periodos = planObjetivos([o], ahora, 30, new Set(["vpip"])).porObjetivo[0].map((p) => p.periodo);
    return lineaEstado(o, progresoObjetivo(o, periodos, valores, ahora)!);
  };

  it.each<[string, Partial<Objetivo>, Date, number[], string[]]>([
    [
      "a weekly count behind pace",
      { periodo: "semana", meta: 1000 },
      local(2024, 6, 9, 21),
      [800],
      ["Te faltan 200 manos", "18 % por detrás del ritmo", "quedan 3 h"],
    ],
    ["a custom range that ended short", { periodo: "personalizado", desde: "2024-05-01", hasta: "2024-05-10", meta: 5000 }, local(2024, 6, 1), [3200], ["Faltaron 1800"]],
    ["a count done and over", { meta: 100 }, local(2024, 6, 1, 20), [130], ["✓ ¡Conseguido!", "30 de más"]],
    [
      "an at-most goal under its target while it runs",
      { avanzado: true, comparacion: "max", metrica: "rake", meta: 50, periodo: "personalizado", desde: "2024-06-01", hasta: "2024-06-10" },
      local(2024, 6, 5, 12),
      [30],
      ["Vas bien: 20,00 de margen", "quedan 6 días"],
    ],
    ["a ratio under its target", { avanzado: true, metrica: "bb100", meta: 5 }, local(2024, 6, 1, 12), [3.5], ["Te faltan 1,5", "quedan 12 h"]],
  ])("%s", (_caso, campos, ahora, valores, partes) => {
    expect(estado(objetivo(campos), ahora, valores).map((p) => p.texto)).toEqual(partes);
  });

  it("titles an unnamed goal from its measure and target, wrapped for an at-most goal", () => {
    expect(tituloObjetivo(objetivo({ meta: 1500 }), [])).toBe("1500 manos");
    expect(tituloObjetivo(objetivo({ avanzado: true, comparacion: "max", metrica: "sesiones", meta: 3 }), [])).toBe("Como mucho: 3 sesiones");
    expect(tituloObjetivo(objetivo({ avanzado: true, metrica: "estadistica", estadistica: "vpip", meta: 25 }), [{ codigo: "vpip", nombre: "VPIP" }])).toBe("VPIP 25,0 %");
  });
});
