import { h, render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, describe, expect, it, test, vi } from "vitest";

import { entradaSintetica } from "../../../src/estadisticas/detalle";
import type { EntradaEstadistica, EstadisticaInforme, FilaInforme } from "../../../src/estadisticas/informe";
import { type PropsTablaInforme, TablaInforme } from "../../../src/estadisticas/tabla_informe";

const raiz = document.createElement("div");
document.body.append(raiz);
afterEach(() => render(null, raiz));

const catalogo: EntradaEstadistica[] = [
  { codigo: "vpip", nombre: "VPIP" },
  { codigo: "pfr", nombre: "PFR" },
];

const estadistica = (hechos: number, oportunidades: number, beneficioHecho: number | null = null): EstadisticaInforme => ({
  ...entradaSintetica(hechos, oportunidades),
  beneficioHecho,
});

const fila = (grupo: string | null, manos: number, stats: EstadisticaInforme[]): FilaInforme => ({
  grupo,
  manos,
  neto: 0,
  netoBb: 0,
  bb100: null,
  netoEv: 0,
  bb100Ev: null,
  af: null,
  afCalles: [],
  afqCalles: [],
  ganadas: 0,
  showdowns: 0,
  ganadasShowdown: 0,
  estadisticas: stats,
});

const filas = [
  fila("BTN", 10, [estadistica(5, 10, 1.5), estadistica(2, 10)]),
  fila("SB", 10, [estadistica(1, 10), estadistica(1, 10)]),
  fila(null, 20, [estadistica(6, 20), estadistica(3, 20)]),
];

const props = (cambios: Partial<PropsTablaInforme> = {}): PropsTablaInforme => ({
  filas,
  cargando: false,
  estadisticas: catalogo,
  spot: null,
  columnas: ["vpip"],
  enlaceFiltro: null,
  agrupacion: "posicion",
  onagrupacion: () => {},
  etiqueta: (g) => g ?? "",
  ...cambios,
});

const dibujar = (p: PropsTablaInforme) => act(() => render(h(TablaInforme, p), raiz));
const cabeceras = () => [...raiz.querySelectorAll("thead th")].map((c) => c.textContent?.trim());
const celdas = (grupo: string) => {
  const tr = [...raiz.querySelectorAll("tbody tr")].find((r) => r.querySelector("th")?.textContent === grupo);
  return tr ? [...tr.querySelectorAll("td")].map((c) => c.textContent) : null;
};

describe("report table rows drawn again", () => {
  // The rows' cells are kept between renders: whatever a new render changes must still reach them.
  test.each<[string, Partial<PropsTablaInforme>, string, string[]]>([
    ["another column", { columnas: ["pfr"] }, "PFR", ["10", "50", "0", "–", "–", "20,0", "–"]],
    ["an active spot", { spot: { indice: 0, nombre: "VPIP", estado: "hecho" } }, "bb/acción si hace VPIP", ["10", "50", "0", "–", "–", "1,50", "50,0", "–"]],
    ["another label", { etiqueta: (g) => `pos ${g}` }, "VPIP", ["10", "50", "0", "–", "–", "50,0", "–"]],
  ])("%s", (_, cambios, cabecera, esperadas) => {
    dibujar(props());
    dibujar(props(cambios));
    expect(cabeceras()).toContain(cabecera);
    const grupo = cambios.etiqueta ? cambios.etiqueta("BTN") : "BTN";
    expect(celdas(grupo)).toEqual(esperadas);
  });

  it("a sort gives each drawn row the cells of the group it now shows", () => {
    dibujar(props());
    const vpip = () => [...raiz.querySelectorAll("thead th")].find((c) => c.textContent?.startsWith("VPIP")) as HTMLElement;
    const grupos = () => [...raiz.querySelectorAll("tbody tr")].slice(0, 2).map((r) => r.querySelector("th")?.textContent);
    act(() => vpip().click());
    expect(grupos()).toEqual(["BTN", "SB"]);
    act(() => vpip().click());
    expect(grupos()).toEqual(["SB", "BTN"]);
    expect(celdas("SB")).toEqual(["10", "50", "0", "–", "–", "10,0", "–"]);
    expect(celdas("BTN")).toEqual(["10", "50", "0", "–", "–", "50,0", "–"]);
  });

  it("a figure's drill-down calls the callback of the latest render", () => {
    const primera = vi.fn();
    const ultima = vi.fn();
    dibujar(props({ onestadistica: primera, onelegir: primera }));
    dibujar(props({ onestadistica: ultima, onelegir: ultima }));
    const btn = [...raiz.querySelectorAll("tbody tr")].find((tr) => tr.querySelector("th")?.textContent === "BTN");
    act(() => (btn?.querySelector("td button") as HTMLButtonElement).click());
    act(() => (btn?.querySelector("th button") as HTMLButtonElement).click());
    expect(primera).not.toHaveBeenCalled();
    expect(ultima.mock.calls).toEqual([[0, "BTN"], ["BTN"]]);
  });
});
