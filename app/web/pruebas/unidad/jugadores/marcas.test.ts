import { describe, expect, it, test } from "vitest";

import {
  acotarCriterio,
  crearMarcas,
  leerCriterio,
  nombreParaGuardar,
  nombreTipo,
  type TipoMarcador,
} from "../../../src/jugadores/marcas/modelo";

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

describe("the window's marker types", () => {
  it("shares one marker-type request among calls made while it runs", async () => {
    let pedidas = 0;
    let responder: (v: unknown) => void = () => undefined;
    const m = crearMarcas({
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

  it("keeps the marker types as they were when loading fails", async () => {
    const m = crearMarcas({
      listarTiposMarcador: async () => {
        throw "base de datos: fallo";
      },
    });
    await m.cargarTiposMarcador();
    expect(m.tipos.value).toEqual({ lista: [], cargados: false });
  });
});
