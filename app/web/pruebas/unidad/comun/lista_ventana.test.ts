import { h, render, type VNode } from "preact";
import { act } from "preact/test-utils";
import { describe, expect, it } from "vitest";

import { kFilasSinVentana, ListaVentana } from "../../../src/comun/lista_ventana";
import { calcularVentana } from "../../../src/comun/ventana_lista";

describe("calcularVentana", () => {
  it.each([
    // total, row height, scrolled, visible, margin → from, to, space before, space after
    { caso: "top of the list", args: [1000, 20, 0, 200, 5], v: [0, 15, 0, 19_700] },
    { caso: "middle", args: [1000, 20, 4000, 200, 5], v: [195, 215, 3900, 15_700] },
    { caso: "scrolled past the end", args: [1000, 20, 30_000, 200, 5], v: [985, 1000, 19_700, 0] },
    { caso: "a list shorter than the view", args: [3, 20, 0, 200, 5], v: [0, 3, 0, 0] },
    { caso: "no rows", args: [0, 20, 0, 200, 5], v: [0, 0, 0, 0] },
    { caso: "a negative scroll (elastic overscroll)", args: [100, 20, -50, 100, 0], v: [0, 5, 0, 1900] },
  ] as const)("$caso", ({ args, v }) => {
    const r = calcularVentana(args[0], args[1], args[2], args[3], args[4]);
    expect([r.desde, r.hasta, r.altoAntes, r.altoDespues]).toEqual(v);
  });
});

describe("ListaVentana", () => {
  const filaDe = (i: number) => h("p", { key: i, "data-indice": i }, `fila ${i}`) as VNode;
  const huecoDe = (alto: number) => h("p", { class: "hueco", "data-alto": alto }) as VNode;
  // A list of `total` rows 20 px high drawn into `raiz`, which is also its scrolling element.
  const montar = (raiz: HTMLElement, total: number, fila = filaDe, hueco = huecoDe) =>
    act(() => render(h(ListaVentana, { total, contenedor: { current: raiz }, altoFila: 20, fila, hueco }), raiz));

  const dibujar = async (total: number) => {
    const raiz = document.createElement("div");
    document.body.append(raiz);
    await montar(raiz, total);
    const filas = [...raiz.querySelectorAll("[data-indice]")].map((e) => e.textContent);
    const huecos = [...raiz.querySelectorAll(".hueco")].map((e) => Number(e.getAttribute("data-alto")));
    render(null, raiz);
    raiz.remove();
    return { filas, huecos };
  };

  it("draws a short list whole, without spacers", async () => {
    const { filas, huecos } = await dibujar(kFilasSinVentana);
    expect(filas.length).toBe(kFilasSinVentana);
    expect(huecos).toEqual([]);
  });

  it("draws the first rows of a long one and keeps the rest's height in a spacer", async () => {
    const total = 5000;
    const { filas, huecos } = await dibujar(total);
    expect(filas[0]).toBe("fila 0");
    expect(filas.length).toBeLessThan(total / 10);
    expect(huecos).toEqual([(total - filas.length) * 20]);
  });

  it("mounts without rows, draws the rows in its measured view, and six more in the next frame", async () => {
    const raiz = document.createElement("div");
    document.body.append(raiz);
    Object.defineProperty(raiz, "clientHeight", { get: () => 200 });
    // Each draw's last drawn row, from the height of the spacer after it.
    const hasta: number[] = [];
    await montar(raiz, 1000, filaDe, (alto) => {
      hasta.push(1000 - alto / 20);
      return huecoDe(alto);
    });
    expect(hasta).toEqual([0, 10]);
    // The list asked for its second frame from its first frame's callback: a frame asked for the same way later
    // comes after it.
    await act(() => new Promise<void>((r) => requestAnimationFrame(() => requestAnimationFrame(() => r()))));
    expect(hasta).toEqual([0, 10, 16]);
    render(null, raiz);
    raiz.remove();
  });

  it("takes the view of an element capped by a pixel max-height from its style, reading its height once rows are drawn", async () => {
    const raiz = document.createElement("div");
    raiz.style.maxHeight = "200px";
    document.body.append(raiz);
    // The rows drawn at each read of the element's height.
    const lecturas: number[] = [];
    Object.defineProperty(raiz, "clientHeight", {
      get: () => {
        lecturas.push(raiz.querySelectorAll("[data-indice]").length);
        return 170;
      },
    });
    const hasta: number[] = [];
    await montar(raiz, 1000, filaDe, (alto) => {
      hasta.push(1000 - alto / 20);
      return huecoDe(alto);
    });
    expect(hasta).toEqual([0, 10]);
    await act(() => new Promise<void>((r) => requestAnimationFrame(() => requestAnimationFrame(() => r()))));
    // The real view (nine rows) lies inside the ten drawn: only the margins draw again.
    expect(hasta).toEqual([0, 10, 15]);
    expect(lecturas.length).toBeGreaterThan(0);
    expect(lecturas.every((filas) => filas > 0)).toBe(true);
    render(null, raiz);
    raiz.remove();
  });

  it("draws again on a scroll only when the scroll changes which rows are drawn", async () => {
    const raiz = document.createElement("div");
    document.body.append(raiz);
    let desplazado = 0;
    Object.defineProperty(raiz, "scrollTop", { get: () => desplazado });
    Object.defineProperty(raiz, "clientHeight", { get: () => 200 });
    let dibujos = 0;
    await montar(raiz, 1000, (i) => {
      dibujos++;
      return filaDe(i);
    });
    const desplazar = (a: number) =>
      act(() => {
        desplazado = a;
        raiz.dispatchEvent(new Event("scroll"));
      });
    const primeras = () => raiz.querySelector("[data-indice]")?.textContent;
    await desplazar(21);
    const tras = dibujos;
    // Rows 1 to 11 stay in view, so the drawn rows stay the same.
    for (const a of [25, 30, 39]) await desplazar(a);
    expect(dibujos).toBe(tras);
    await desplazar(4000);
    expect(dibujos).toBeGreaterThan(tras);
    expect(primeras()).toBe("fila 194");
    render(null, raiz);
    raiz.remove();
  });

  it("windows a list of few rows when asked to, and a new start takes it back to its top, its margins after the paint", async () => {
    const raiz = document.createElement("div");
    document.body.append(raiz);
    let desplazado = 0;
    Object.defineProperty(raiz, "scrollTop", {
      get: () => desplazado,
      set: (v: number) => (desplazado = v),
    });
    Object.defineProperty(raiz, "clientHeight", { get: () => 200 });
    const montarEn = (inicio: number) =>
      act(() =>
        render(h(ListaVentana, { total: 100, contenedor: { current: raiz }, altoFila: 20, fila: filaDe, hueco: huecoDe, siempreEnVentana: true, inicio }), raiz),
      );
    const dibujadas = () => [...raiz.querySelectorAll("[data-indice]")].map((e) => Number(e.getAttribute("data-indice")));
    const trasPintar = () => act(() => new Promise<void>((r) => requestAnimationFrame(() => requestAnimationFrame(() => r()))));
    await montarEn(0);
    expect(dibujadas()).toEqual(Array.from({ length: 10 }, (_, i) => i));
    await trasPintar();
    await act(() => {
      desplazado = 1000;
      raiz.dispatchEvent(new Event("scroll"));
    });
    expect(dibujadas()).toEqual(Array.from({ length: 22 }, (_, i) => 44 + i));

    await montarEn(1);
    expect(desplazado).toBe(0);
    expect(dibujadas()).toEqual(Array.from({ length: 10 }, (_, i) => i));
    await trasPintar();
    expect(dibujadas()).toEqual(Array.from({ length: 16 }, (_, i) => i));
    render(null, raiz);
    raiz.remove();
  });
});
