import { describe, expect, test, vi } from "vitest";

import { type EstadisticaPropia, leerPropia } from "../../../src/estadisticas/propias";
import { celdaStat, celdaTexto, type ConfigHud } from "../../../src/hud/modelo";
import { plantillaHud } from "../../../src/hud/plantillas";
import { colocarAsientos, leerMesaHudVivo, type SentadoVivo } from "../../../src/hud/vivo/asientos";
import { miraCartas, restringirHudVivo } from "../../../src/hud/vivo/restriccion";
import { crearInformeZonas, type Zona, zonaDe } from "../../../src/hud/vivo/zonas";

const sentado = (asiento: number, esHeroe = false): SentadoVivo => ({
  jugador: `J${asiento}`,
  asiento,
  esHeroe,
  stackBb: 100,
  posicion: null,
});

describe("the seat ellipse", () => {
  const seis = colocarAsientos([1, 2, 3, 4, 5, 6].map((a) => sentado(a, a === 4)), 6);
  const de = (jugador: string) => seis.find((a) => a.jugador === jugador);

  test("six seats, hero on 4: he sits at the bottom centre and the others follow clockwise", () => {
    expect(de("J4")).toMatchObject({ desdeHeroe: 0 });
    expect(de("J4")?.x).toBeCloseTo(50);
    expect(de("J4")?.y).toBeCloseTo(88);
    // Seat 5 is one step on: lower left. Seat 3 is five steps on: lower right.
    expect(de("J5")?.desdeHeroe).toBe(1);
    expect(de("J5")?.x).toBeLessThan(50);
    expect(de("J5")?.y).toBeGreaterThan(50);
    expect(de("J3")?.desdeHeroe).toBe(5);
    expect(de("J3")?.x).toBeGreaterThan(50);
    expect(de("J3")?.y).toBeGreaterThan(50);
    // Opposite the hero, at the top.
    expect(de("J1")?.desdeHeroe).toBe(3);
    expect(de("J1")?.y).toBeCloseTo(12);
  });

  test.each([
    ["seats 1, 2 and 9 at a table of 6 take their order", [9, 1, 2], 6, -1, [0, 1, 2]],
    ["the same seats at a table of 9 keep their numbers", [9, 1, 2], 9, -1, [0, 1, 8]],
    ["no hero: index 0 is the origin", [2, 5], 6, -1, [1, 4]],
    ["more seated than the table says", [1, 2, 3], 2, 1, [2, 0, 1]],
    ["a lone player on an unknown table", [3], 0, -1, [0]],
  ])("%s", (_caso, asientos, tamano, heroe, pasos) => {
    const colocados = colocarAsientos(asientos.map((a) => sentado(a, a === asientos[heroe])), tamano);
    expect(colocados.map((a) => a.desdeHeroe)).toEqual(pasos);
  });

  test("the table the back end sends is read without failing", () => {
    expect(leerMesaHudVivo(null)).toBeNull();
    expect(leerMesaHudVivo({ sala: "pokerstars", mesa: "Alpha", ultima: { handKey: "" } })).toEqual({ sala: "pokerstars", mesa: "Alpha", ultima: null });
    const leida = leerMesaHudVivo({
      mesa: "Beta",
      ultima: { handKey: "ps:1", maxJugadores: 6, sentados: [{ jugador: "A", asiento: 2, esHeroe: true }, { jugador: "B" }, "C"] },
    });
    expect(leida?.ultima).toMatchObject({ modo: "cash", maxJugadores: 6, sentados: [{ jugador: "A", asiento: 2, esHeroe: true, stackBb: null, posicion: null }] });
  });
});

const propia = (registro: Record<string, unknown>) => leerPropia({ nombre: registro.id, ...registro }) as EstadisticaPropia;

describe("what the rooms allow over a live table", () => {
  test.each([
    ["hole-card classes", { oportunidad: {}, hecho: { manos169: ["AA"] } }, true],
    ["a showdown requirement", { oportunidad: { showdown: true }, hecho: {} }, true],
    ["showdown refused", { oportunidad: { showdown: false }, hecho: {} }, false],
    ["a hand-strength column", { oportunidad: {}, hecho: { textos: [{ columna: "fuerza_flop", valores: ["trio"] }] } }, true],
    ["positions only", { oportunidad: { posiciones: ["BTN"] }, hecho: {} }, false],
  ])("a filter statistic with %s: looks at cards %s", (_caso, filtros, mira) => {
    expect(miraCartas([propia({ id: "f", ...filtros })]).has("f")).toBe(mira);
  });

  test("formulas look through their references; one naming itself or going round does not", () => {
    const lista = [
      propia({ id: "sd", oportunidad: {}, hecho: { showdown: true } }),
      propia({ id: "limpia", oportunidad: {}, hecho: {} }),
      propia({ id: "a", tipo: "formula", formula: "[#b] * 2" }),
      propia({ id: "b", tipo: "formula", formula: "[#sd] + [#limpia]" }),
      propia({ id: "yo", tipo: "formula", formula: "[#yo] + [#limpia]" }),
      propia({ id: "x", tipo: "formula", formula: "[#y]" }),
      propia({ id: "y", tipo: "formula", formula: "[#x] + [#sd]" }),
    ];
    expect([...miraCartas(lista)].sort()).toEqual(["a", "b", "sd", "x", "y"]);
  });

  test("conditions lose positions and stacks, statistics keep three colours, card-looking ones are blanked", () => {
    const config: ConfigHud = plantillaHud("basico");
    const [disposicion] = config.disposiciones;
    const bloque = disposicion.bloques[0];
    bloque.condiciones = { ...bloque.condiciones, posiciones: ["BB"], misPosiciones: ["BTN"], stackMin: 20, stackMax: 80, manosMin: 50 };
    const vpip = celdaStat("vpip");
    const conPopup = { ...celdaStat("p:sd"), texto: "SD", popup: "pop" };
    const condicionada = { ...celdaTexto("x"), condiciones: { ...bloque.condiciones, quien: "rivales" as const } };
    bloque.filas = [[vpip, conPopup, celdaStat("p:limpia"), condicionada]];
    config.disposiciones.push({ ...structuredClone(disposicion), id: "pop", mesa: "popup" });
    const antes = structuredClone(config);

    const lista = [propia({ id: "sd", oportunidad: {}, hecho: { showdown: true } }), propia({ id: "limpia", oportunidad: {}, hecho: {} })];
    const vivo = restringirHudVivo(config, lista);
    expect(config).toEqual(antes);
    for (const d of vivo.disposiciones) {
      const [b] = d.bloques;
      expect(b.condiciones).toMatchObject({ posiciones: [], misPosiciones: [], stackMin: null, stackMax: null, manosMin: 50 });
      const [v, sd, limpia, cond] = b.filas[0];
      expect(vpip.colores).toHaveLength(4);
      expect(v.colores).toEqual(vpip.colores.slice(0, 3));
      expect(sd).toMatchObject({ tipo: "vacia", texto: "", popup: "" });
      expect(sd.codigo).toBeUndefined();
      expect(limpia).toMatchObject({ tipo: "stat", codigo: "p:limpia" });
      expect(cond.condiciones).toMatchObject({ quien: "rivales", posiciones: [], stackMin: null });
    }
  });
});

describe("reporting the zones", () => {
  test.each([
    [{ left: 10.6, top: 4.2, width: 80.1, height: 20 }, { x: 10, y: 4, ancho: 81, alto: 20 }],
    [{ left: 3, top: 3, width: 0, height: 12 }, null],
  ])("%o → %o", (rectangulo, zona) => {
    expect(zonaDe(rectangulo)).toEqual(zona);
  });

  test("a list goes out once while it stays the same; after a failure the same list goes out again", async () => {
    const enviadas: Zona[][] = [];
    let fallar = true;
    const enviar = vi.fn(async (zonas: Zona[]) => {
      enviadas.push(zonas);
      if (fallar) throw new Error("no disponible");
    });
    const informe = crearInformeZonas(enviar);
    const barra = { x: 4, y: 4, ancho: 50, alto: 20 };
    informe.informar([barra]);
    await Promise.resolve();
    await Promise.resolve();
    fallar = false;
    informe.informar([barra]);
    informe.informar([barra]);
    informe.informar([barra, { x: 100, y: 100, ancho: 10, alto: 10 }]);
    informe.informar([barra, { x: 100, y: 100, ancho: 10, alto: 10 }]);
    expect(enviadas).toEqual([[barra], [barra], [barra, { x: 100, y: 100, ancho: 10, alto: 10 }]]);
  });
});
