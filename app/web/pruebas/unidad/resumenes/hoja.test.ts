import { h, render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, describe, expect, it } from "vitest";

import type { EstadisticaPropia } from "../../../src/estadisticas/propias";
import { agruparMezcla } from "../../../src/ajustes/paletas";
import { dibujoFrecuencias, dibujoMezcla } from "../../../src/resumenes/celdas_matriz";
import { datosVacios } from "../../../src/resumenes/datos";
import { HojaResumen, type PropsHoja } from "../../../src/resumenes/hoja";
import { type DocumentoResumen, leerPagina, leerResumen, type PaginaResumen } from "../../../src/resumenes/modelo";

const raiz = document.createElement("div");
document.body.append(raiz);
afterEach(() => render(null, raiz));

const catalogo = [
  { codigo: "vpip", nombre: "VPIP" },
  { codigo: "pfr", nombre: "PFR" },
];
const propias = [
  { id: "fil", nombre: "Filtrada", tipo: "filtros" },
  { id: "for", nombre: "Fórmula", tipo: "formula" },
] as EstadisticaPropia[];

function dibujar(filas: unknown[][], cambios: Partial<PropsHoja> = {}, minMuestra = 20) {
  const pagina = leerPagina({ id: "p", filas }) as PaginaResumen;
  const resumen = leerResumen({ id: "r", minMuestra, paginas: [pagina] }) as DocumentoResumen;
  const datos = datosVacios();
  for (const [codigo, valor, oportunidades] of [["vpip", 23.4, 15], ["pfr", 12, 40], ["manos", 300, null], ["p:fil", 50, 30], ["p:for", 2, null]] as const) {
    datos.valores.set(codigo, { valor, oportunidades });
  }
  act(() => render(h(HojaResumen, { pagina, resumen, datos, catalogo, propias, ...cambios }), raiz));
  return [...raiz.querySelectorAll("td")];
}

describe("the sheet", () => {
  it("draws anchors over their spans and never the positions they cover", () => {
    const celdas = dibujar([
      [{ tipo: "texto", texto: "A", span: 2, alto: 2 }, { tipo: "texto", texto: "tapada" }, { tipo: "texto", texto: "B" }],
      [{ tipo: "texto", texto: "tapada" }, {}, { tipo: "texto", texto: "C" }],
    ]);
    expect(celdas.map((c) => c.textContent)).toEqual(["A", "B", "C"]);
    expect([celdas[0].colSpan, celdas[0].rowSpan]).toEqual([2, 2]);
  });

  it.each([
    // cell, shown text, dimmed
    [{ tipo: "stat", codigo: "vpip" }, "2315", true],
    [{ tipo: "stat", codigo: "vpip", muestra: false }, "23", true],
    [{ tipo: "stat", codigo: "pfr", decimales: 1 }, "12,040", false],
    [{ tipo: "stat", codigo: "bb100" }, "–", false],
    [{ tipo: "stat" }, "?", false],
  ])("a value cell %j shows %j", (celda, texto, atenuado) => {
    const [td] = dibujar([[celda]]);
    expect(td.textContent).toBe(texto);
    expect(td.querySelector(".atenuado") !== null).toBe(atenuado);
  });

  it.each([
    ["vpip", true],
    ["p:fil", true],
    ["p:for", false],
    ["manos", false],
    ["bb100", false],
  ])("in reading mode a value of %s opens its detail: %s", (codigo, abre) => {
    const abiertos: string[] = [];
    const [td] = dibujar([[{ tipo: "stat", codigo }]], { ondetalle: (c) => abiertos.push(c) });
    act(() => td.click());
    expect(abiertos).toEqual(abre ? [codigo] : []);
  });

  it("in the editor a click chooses the cell, the selection is marked, and a value-less statistic shows its name", () => {
    const elegidas: [number, number, boolean][] = [];
    const celdas = dibujar([[{ tipo: "stat", codigo: "3bet" }, {}, { tipo: "stat", codigo: "vpip" }]], {
      seleccion: { f0: 0, c0: 0, f1: 0, c1: 1 },
      onelegir: (f, c, extender) => elegidas.push([f, c, extender]),
      ondetalle: () => {
        throw new Error("no detail while editing");
      },
    });
    expect(celdas.map((c) => c.getAttribute("aria-selected"))).toEqual(["true", "true", "false"]);
    expect(celdas[0].textContent).toBe("3bet");
    act(() => void celdas[2].dispatchEvent(new MouseEvent("click", { bubbles: true, shiftKey: true })));
    expect(elegidas).toEqual([[0, 2, true]]);
  });
});

describe("a matrix in the sheet", () => {
  // The pointer over the middle of a cell of the canvas.
  const encima = (lienzo: Element, fila: number, columna: number) =>
    act(() => void lienzo.dispatchEvent(new MouseEvent("mousemove", { bubbles: true, clientX: columna * 23.4 + 5, clientY: fila * 14.4 + 5 })));

  it("169 cells: hands shaded by their share of the busiest with their tooltip, empty ones only named; the legend stays text", () => {
    const pagina = leerPagina({ id: "p", filas: [[{ tipo: "matriz", codigo: "vpip", matriz: "manos", texto: "<b>mía</b>" }]] }) as PaginaResumen;
    const resumen = leerResumen({ id: "r", paginas: [pagina] }) as DocumentoResumen;
    const datos = datosVacios();
    const casillas = new Map([["AA", { manos: 8, valor: 8 }], ["72o", { manos: 4, valor: 4 }]]);
    datos.matrices.set("vpip|manos", casillas);
    act(() => render(h(HojaResumen, { pagina, resumen, datos, catalogo, propias }), raiz));
    const { dibujo, total } = dibujoFrecuencias(casillas, "manos");
    expect(total).toBe(12);
    expect(dibujo.celdas).toHaveLength(169);
    expect([0, 1, 12 * 13 + 7].map((i) => dibujo.celdas[i])).toEqual([
      { texto: "8", tramos: [{ color: "rgba(60, 120, 220, 0.900)", desde: 0, hasta: 1 }], opacidad: 1 },
      { texto: "AKs", tramos: null, opacidad: 1 },
      { texto: "4", tramos: [{ color: "rgba(60, 120, 220, 0.525)", desde: 0, hasta: 1 }], opacidad: 1 },
    ]);
    const lienzo = raiz.querySelector("canvas[role='img']") as HTMLCanvasElement;
    expect(lienzo.getAttribute("aria-label")).toBe("<b>mía</b>");
    const titulos = ([[0, 0], [0, 1], [12, 7]] as const).map(([f, c]) => {
      encima(lienzo, f, c);
      return lienzo.title;
    });
    expect(titulos).toEqual(["AA: 8 veces", "AKs", "72o: 4 veces"]);
    expect(raiz.querySelector("figcaption")?.textContent).toBe("<b>mía</b> · 12 manos");
  });

  it("draws its cells again at the new density when the zoom changes the device pixels per page pixel", () => {
    // The media query the matrix follows, whose change the test sends as the browser would on a zoom.
    const consultas: { medio: string; avisar: () => void }[] = [];
    const original = Object.getOwnPropertyDescriptor(window, "matchMedia");
    const escala = (v: number) => Object.defineProperty(window, "devicePixelRatio", { value: v, configurable: true });
    Object.defineProperty(window, "matchMedia", {
      configurable: true,
      value: (medio: string) => {
        const oyentes = new Set<() => void>();
        consultas.push({ medio, avisar: () => oyentes.forEach((o) => o()) });
        return { media: medio, addEventListener: (_: string, o: () => void) => oyentes.add(o), removeEventListener: (_: string, o: () => void) => oyentes.delete(o) };
      },
    });
    try {
      escala(1);
      const pagina = leerPagina({ id: "p", filas: [[{ tipo: "matriz", codigo: "vpip", matriz: "manos" }]] }) as PaginaResumen;
      const datos = datosVacios();
      datos.matrices.set("vpip|manos", new Map([["AA", { manos: 8, valor: 8 }]]));
      act(() => render(h(HojaResumen, { pagina, resumen: leerResumen({ id: "r", paginas: [pagina] }) as DocumentoResumen, datos, catalogo, propias }), raiz));
      const lienzo = raiz.querySelector("canvas[role='img']") as HTMLCanvasElement;
      expect([lienzo.width, lienzo.height, consultas.at(-1)?.medio]).toEqual([304, 187, "(resolution: 1dppx)"]);
      escala(2);
      consultas.at(-1)?.avisar();
      expect([lienzo.width, lienzo.height, consultas.at(-1)?.medio]).toEqual([608, 374, "(resolution: 2dppx)"]);
    } finally {
      if (original) Object.defineProperty(window, "matchMedia", original);
      else delete (window as { matchMedia?: unknown }).matchMedia;
      escala(1);
    }
  });

  it("frequencies shade by the share and the sample; a mix splits each hand by its options, fainter below five hands", () => {
    const frecuencias = dibujoFrecuencias(new Map([["AA", { manos: 10, valor: 50 }], ["KK", { manos: 40, valor: 100 }]]), "frecuencia").dibujo;
    expect([frecuencias.celdas[0], frecuencias.celdas[14]].map((c) => [c.texto, c.tramos?.[0].color])).toEqual([
      ["50", "rgba(60, 120, 220, 0.338)"],
      ["100", "rgba(60, 120, 220, 0.900)"],
    ]);
    expect(frecuencias.titulo(0)).toBe("AA: 50 % (10 oportunidades)");
    const mezcla = agruparMezcla([
      { mano: "AKs", accion: "R", tamano: 2.5, veces: 1 },
      { mano: "AKs", accion: "F", tamano: null, veces: 1 },
      { mano: "AA", accion: "R", tamano: 2.5, veces: 6 },
    ]);
    const mixta = dibujoMezcla(mezcla, ["#111111", "#222222"], 0);
    expect([mixta.celdas[0], mixta.celdas[1], mixta.celdas[2]]).toEqual([
      { texto: "AA 6", tramos: [{ color: "#111111", desde: 0, hasta: 1 }], opacidad: 1 },
      { texto: "AKs 2", tramos: [{ color: "#111111", desde: 0, hasta: 0.5 }, { color: "#222222", desde: 0.5, hasta: 1 }], opacidad: 0.45 + 0.55 * 0.4 },
      { texto: "AQs", tramos: null, opacidad: 1 },
    ]);
    expect([mixta.titulo(1), mixta.titulo(2)]).toEqual(["AKs: 2 veces. Raise 2.5bb 50 % (1), Fold 50 % (1)", "AQs: sin manos"]);
  });
});
