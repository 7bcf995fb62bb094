import { describe, expect, it, test } from "vitest";

import {
  acotarCriterio,
  alternarEtiqueta,
  crearMarcas,
  etiquetasDeMano,
  fondoPunto,
  leerCriterio,
  nombreParaGuardar,
  nombreTipo,
  type TipoMarcador,
} from "../../../src/jugadores/marcas/modelo";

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

describe("marker type names", () => {
  const tipo = (codigo: string, nombre: string | null): TipoMarcador => ({
    codigo,
    nombre,
    color: "#4f8fe8",
    regular: true,
    jugadores: 0,
  });

  test.each([
    [tipo("reg", null), "Regular", null],
    [tipo("reg", null), "  Regular ", null],
    [tipo("reg", null), "", null],
    [tipo("reg", null), "Reg duro", "Reg duro"],
    [tipo("lag", "Mi LAG"), "Regular agresivo (LAG)", "Regular agresivo (LAG)"],
    [tipo("p3", "Tiburón"), " Tiburón 2 ", "Tiburón 2"],
    [tipo("p3", "Tiburón"), "", ""],
  ])("%j typed %j stores %j", (t, texto, nombre) => {
    expect(nombreParaGuardar(t, texto)).toBe(nombre);
  });

  it("shows a built-in type by its translated name and another by its own", () => {
    expect(nombreTipo(tipo("whale", null))).toBe("Whale (fish que pierde mucho)");
    expect(nombreTipo(tipo("p1", "Tiburón"))).toBe("Tiburón");
  });
});

describe("regular-player criterion", () => {
  test.each([
    ["vpipMax", 120, 100],
    ["vpipMax", -3, 0],
    ["vpipMax", 37.5, 37.5],
    ["difMax", 101, 100],
    ["manosMin", 49.6, 50],
    ["manosMin", -10, 0],
    ["manosMin", Number.NaN, null],
  ] as const)("%s typed %d → %j", (campo, valor, guardado) => {
    expect(acotarCriterio(campo, valor)).toBe(guardado);
  });

  it("reads the back end's answer with the defaults for what is missing", () => {
    expect(leerCriterio({ manosMin: 250, vpipMax: "x" })).toEqual({ manosMin: 250, vpipMax: 45, difMax: 12 });
    expect(leerCriterio(null)).toEqual({ manosMin: 100, vpipMax: 45, difMax: 12 });
  });
});

describe("the window's lists", () => {
  it("shares one marker-type request among calls made while it runs", async () => {
    let pedidas = 0;
    let responder: (v: unknown) => void = () => undefined;
    const m = crearMarcas({
      listarEtiquetas: async () => [],
      listarTiposMarcador: () => {
        pedidas++;
        return new Promise((r) => (responder = r));
      },
    });
    const a = m.cargarTiposMarcador();
    const b = m.cargarTiposMarcador();
    expect(pedidas).toBe(1);
    responder([{ codigo: "reg", nombre: null, color: "#4f8fe8", regular: true, jugadores: 2 }]);
    await Promise.all([a, b]);
    expect(m.tipos.value.cargados).toBe(true);
    expect(m.tipoMarcador("reg")?.jugadores).toBe(2);
    expect(m.tipoMarcador(null)).toBeUndefined();
    void m.cargarTiposMarcador();
    expect(pedidas).toBe(2);
  });

  it("shares one first tag request among the views mounting together, but a reload asks again", async () => {
    let pedidas = 0;
    let responder: (v: unknown) => void = () => undefined;
    const m = crearMarcas({
      listarEtiquetas: () => {
        pedidas++;
        return new Promise((r) => (responder = r));
      },
      listarTiposMarcador: async () => [],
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

  it("keeps the lists as they were when loading fails", async () => {
    let falla = false;
    const m = crearMarcas({
      listarEtiquetas: async () => {
        if (falla) throw "base de datos: fallo";
        return [{ id: 4, nombre: "Error", color: "#e8574f", manos: 3 }];
      },
      listarTiposMarcador: async () => {
        throw "base de datos: fallo";
      },
    });
    await m.cargarEtiquetas();
    falla = true;
    await m.cargarEtiquetas();
    await m.cargarTiposMarcador();
    expect(m.etiquetaPorId(4)?.nombre).toBe("Error");
    expect(m.tipos.value).toEqual({ lista: [], cargados: false });
  });
});
