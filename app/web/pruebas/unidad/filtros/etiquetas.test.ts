import { describe, expect, it, test } from "vitest";

import { alternarEtiqueta, crearEtiquetas, etiquetasDeMano, fondoPunto } from "../../../src/filtros/etiquetas";

describe("toggling a hand's tag", () => {
  test.each([
    [[], 3, [3]],
    [[1, 5], 3, [1, 3, 5]],
    [[7, 2], 4, [2, 4, 7]],
    [[1, 3, 5], 3, [1, 5]],
    [[4], 4, []],
  ])("%j toggling %d → %j", (ids, id, esperado) => {
    expect(alternarEtiqueta(ids, id)).toEqual(esperado);
  });

  it("shows only the tags the list knows, in the list's order", () => {
    const lista = [1, 2, 3].map((id) => ({ id, nombre: `e${id}`, color: "#000000", manos: 0 }));
    expect(etiquetasDeMano([3, 99, 1], lista).map((e) => e.id)).toEqual([1, 3]);
  });
});

describe("the tags' dot", () => {
  test.each([
    [["#e8574f"], "#e8574f"],
    [["#e8574f", "#3fb37f"], "conic-gradient(#e8574f 0% 50%, #3fb37f 50% 100%)"],
    [
      ["#e8574f", "#3fb37f", "#4f8fe8"],
      `conic-gradient(#e8574f 0% ${100 / 3}%, #3fb37f ${100 / 3}% ${200 / 3}%, #4f8fe8 ${200 / 3}% 100%)`,
    ],
  ])("%j", (colores, fondo) => {
    expect(fondoPunto(colores)).toBe(fondo);
  });
});

describe("the window's tag list", () => {
  it("shares one first tag request among the views mounting together, but a reload asks again", async () => {
    let pedidas = 0;
    let responder: (v: unknown) => void = () => undefined;
    const m = crearEtiquetas({
      listarEtiquetas: () => {
        pedidas++;
        return new Promise((r) => (responder = r));
      },
    });
    const filas = Array.from({ length: 100 }, () => m.asegurarEtiquetas());
    expect(pedidas).toBe(1);
    responder([{ id: 4, nombre: "Error", color: "#e8574f", manos: 3 }]);
    await Promise.all(filas);
    expect(m.etiquetaPorId(4)?.manos).toBe(3);
    await m.asegurarEtiquetas();
    expect(pedidas).toBe(1);
    const recarga = m.cargarEtiquetas();
    expect(pedidas).toBe(2);
    responder([{ id: 4, nombre: "Error", color: "#e8574f", manos: 4 }]);
    await recarga;
    expect(m.etiquetaPorId(4)?.manos).toBe(4);
  });

  it("keeps the list as it was when loading fails", async () => {
    let falla = false;
    const m = crearEtiquetas({
      listarEtiquetas: async () => {
        if (falla) throw "base de datos: fallo";
        return [{ id: 4, nombre: "Error", color: "#e8574f", manos: 3 }];
      },
    });
    await m.cargarEtiquetas();
    falla = true;
    await m.cargarEtiquetas();
    expect(m.etiquetaPorId(4)?.nombre).toBe("Error");
  });
});
