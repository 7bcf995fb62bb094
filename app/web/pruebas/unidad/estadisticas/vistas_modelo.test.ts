import { describe, expect, it, test } from "vitest";

import { ajustesPorDefecto, leerAjustesGrafica, ritmo } from "../../../src/estadisticas/grafica";
import {
  anchoRejilla,
  bandaReparto,
  colorCelda,
  opacidadReparto,
  repartirMezcla,
} from "../../../src/estadisticas/matriz";
import { callContraCbet, figura } from "../../../src/estadisticas/perfil";
import {
  filtroOportunidad,
  ponerEstadistica,
  spotActivo,
  spotDelFiltro,
  sumarRespuestas,
} from "../../../src/estadisticas/spots";

describe("hand grid", () => {
  test.each([
    ["bb100", 75, 15, 1, "rgba(63, 179, 127, 0.369)"],
    ["bb100", -300, 30, 1, "rgba(229, 72, 77, 0.850)"],
    ["beneficio", 0, 30, 1, "rgba(63, 179, 127, 0.150)"],
    ["manos", 40, 40, 40, "rgba(255, 106, 0, 0.800)"],
    ["vpip", 50, 0, 99, "rgba(255, 106, 0, 0.224)"],
    ["vpip", null, 10, 99, "transparent"],
  ])("%s %s over %i hands → %s", (metrica, valor, manos, maximo, esperado) => {
    expect(colorCelda(metrica, valor, manos, maximo)).toBe(esperado);
  });

  test.each([
    // parent's inner width, height left below → side
    { caso: "room to spare: the largest side", args: [1200, 1000], ancho: 760 },
    { caso: "a short view: the height left less the margin", args: [1200, 512], ancho: 500 },
    { caso: "almost no height: the smallest side", args: [1200, 100], ancho: 320 },
    { caso: "a narrow parent wins over the height", args: [400, 1000], ancho: 400 },
    { caso: "a parent narrower than the smallest side", args: [250, 100], ancho: 250 },
  ])("sized to fit: $caso", ({ args, ancho }) => {
    expect(anchoRejilla(args[0], args[1])).toBe(ancho);
  });
});

describe("action mix", () => {
  const colores = { R: "#r", B: "#b", C: "#c", X: "#x", F: "#f" };

  it("splits each hand by letter in R B C X F order, ignoring other letters and empty rows", () => {
    const { porMano, total } = repartirMezcla([
      { mano: "AKs", accion: "F", veces: 1 },
      { mano: "AKs", accion: "R", veces: 3 },
      { mano: "AKs", accion: "N", veces: 9 },
      { mano: "AKs", accion: "A", veces: 9 },
      { mano: "72o", accion: "C", veces: 0 },
      { mano: "QQ", accion: "C", veces: 2 },
    ]);
    expect(porMano.has("72o")).toBe(false);
    expect(total.total).toBe(6);
    expect(bandaReparto(porMano.get("AKs") ?? total, colores)).toBe(
      "linear-gradient(to right, #r 0.00% 75.00%, #f 75.00% 100.00%)",
    );
    expect(opacidadReparto(4)).toBeCloseTo(0.89);
    expect(opacidadReparto(50)).toBe(1);
  });
});

describe("graph settings", () => {
  it("keeps each valid stored field and defaults every other", () => {
    const leidos = leerAjustesGrafica(
      { eje: "torneos", unidad: "bb", lineas: { neto: { visible: false, color: "#AABBCC" }, ev: { color: "red" }, sinShowdown: 3 } },
      "cash",
    );
    expect(leidos.eje).toBe("manos");
    expect(leidos.unidad).toBe("bb");
    expect(leidos.lineas.neto).toEqual({ visible: false, color: "#aabbcc" });
    expect(leidos.lineas.ev).toEqual({ visible: true, color: null });
    expect(leidos.lineas.sinShowdown).toEqual({ visible: true, color: null });
    expect(leerAjustesGrafica({ eje: "torneos", unidad: "x" }, "torneo")).toEqual(ajustesPorDefecto("torneo"));
    expect(leerAjustesGrafica("no json", "torneo")).toEqual({ ...ajustesPorDefecto("torneo") });
  });

  it("takes the rate from the last point", () => {
    const punto = { mano: 250, neto: 5000, netoEv: 7000, conShowdown: 0, sinShowdown: 0, netoBb: 12.5, netoEvBb: 20, conShowdownBb: 0, sinShowdownBb: 0 };
    expect(ritmo([punto], "manos", "bb")).toEqual({ n: 250, neto: 12.5, ev: 20, tasaNeto: 5, tasaEv: 8 });
    expect(ritmo([{ ...punto, mano: 4 }], "torneos", "fichas")).toEqual({ n: 4, neto: 50, ev: 70, tasaNeto: 12.5, tasaEv: 17.5 });
    expect(ritmo([{ ...punto, mano: 0 }], "manos", "bb")).toBeNull();
    expect(ritmo([], "manos", "bb")).toBeNull();
  });
});

describe("spots of a filter", () => {
  const filtro = { estadisticas: [{ codigo: "vpip", estado: "hecho" as const }, { codigo: "3bet", estado: "no" as const }] };

  it("takes the last statistic condition as the spot", () => {
    expect(spotDelFiltro(filtro)).toEqual({ codigo: "3bet", estado: "no" });
    expect(spotActivo(spotDelFiltro(filtroOportunidad(filtro)))).toBe(false);
    expect(filtro.estadisticas[1].estado).toBe("no");
    expect(spotDelFiltro({ estadisticas: [] })).toBeNull();
  });

  it("moves an added statistic to the end, replacing its earlier condition", () => {
    expect(ponerEstadistica(filtro, "vpip", "no").estadisticas).toEqual([
      { codigo: "3bet", estado: "no" },
      { codigo: "vpip", estado: "no" },
    ]);
  });

  it("sums the responses of the grouped rows only", () => {
    expect(
      sumarRespuestas([
        { grupo: "fold", manos: 6 },
        { grupo: "call1", manos: 2 },
        { grupo: "call2", manos: 1 },
        { grupo: "raise", manos: 1 },
        { grupo: "call_raise", manos: 2 },
        { grupo: null, manos: 50 },
      ]),
    ).toEqual({ total: 12, fold: 6, pagaUno: 2, sube: 3 });
  });
});

describe("profile figures", () => {
  const e = (hechos: number, oportunidades: number, porcentaje: number | null) => ({
    hechos, oportunidades, porcentaje, beneficioHecho: null, beneficioNo: null, dispersion: null,
    netoBbHecho: 0, netoEvBbHecho: 0, hechosHeroe: 0, oportunidadesHeroe: 0,
  });
  const fila = { estadisticas: [e(4, 10, 40), e(1, 10, 10), e(0, 0, null)] } as unknown as Parameters<typeof figura>[0];

  it("takes a figure only with opportunities, and calls a c-bet with what neither folds nor raises", () => {
    expect(figura(fila, 0)).toEqual({ valor: 40, hechos: 4, oportunidades: 10 });
    expect(figura(fila, 2)).toBeNull();
    expect(figura(fila, -1)).toBeNull();
    expect(callContraCbet(figura(fila, 0), figura(fila, 1))).toBe(50);
    expect(callContraCbet(figura(fila, 0), figura(fila, 2))).toBeNull();
  });
});
