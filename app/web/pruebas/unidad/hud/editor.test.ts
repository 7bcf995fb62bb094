import { describe, expect, it, test } from "vitest";

import {
  anadirColumna,
  anadirFila,
  anadirUmbral,
  borrarDisposicion,
  type Cambio,
  duplicarBloque,
  fijarHastaUmbral,
  fijarTipo,
  limiteTecleado,
  moverBloque,
  nuevaDisposicion,
  nuevaTabla,
  numeroTecleado,
  ponerElemento,
  quitarColumna,
  quitarFila,
  separarCasillas,
  soltarElemento,
  unirCasillas,
  cambiarBloque,
} from "../../../src/hud/editor/edicion";
import { anotarCambio, deshacer, type Historial, kHistorialVacio, rehacer } from "../../../src/hud/editor/historial";
import { puntoContenido, textoZoom, zoomBoton, zoomEn, zoomRueda, puedeAcercar } from "../../../src/hud/editor/lienzo";
import { gruposPaleta } from "../../../src/hud/editor/paleta";
import { type Casilla, elegirCasilla, type Seleccion, seleccionInicial } from "../../../src/hud/editor/seleccion";
import type { ConfigHud } from "../../../src/hud/modelo";
import { normalizarConfigHud } from "../../../src/hud/normalizar_config";
import { plantillaHud } from "../../../src/hud/plantillas";

// The basic template: one block "Principal" of 3 rows × 4 (nick spanning 4; vpip pfr 3bet manos; …).
function basico(): { config: ConfigHud; bloque: string } {
  const config = normalizarConfigHud(plantillaHud("basico"));
  return { config, bloque: config.disposiciones[0].bloques[0].id };
}

function elegidas(bloque: string, ...casillas: [number, number][]): Seleccion {
  const lista: Casilla[] = casillas.map(([fila, columna]) => ({ fila, columna }));
  return { disposicion: 0, bloque, casillas: lista, ancla: lista[0] ?? null };
}

function aplicado(c: Cambio): { config: ConfigHud; seleccion: Seleccion } {
  if (c === null || "aviso" in c) throw new Error("expected a change, got " + JSON.stringify(c));
  return c;
}

const primerBloque = (config: ConfigHud) => config.disposiciones[0].bloques[0];

describe("grid operations", () => {
  it("merges cells of one row from the leftmost to the rightmost, and refuses cells of two rows", () => {
    const { config, bloque } = basico();
    expect(unirCasillas(config, elegidas(bloque, [1, 0], [2, 1]))).toEqual({
      aviso: "Elige varias casillas seguidas de una fila (Mayús + clic) para unirlas.",
    });
    expect(unirCasillas(config, elegidas(bloque, [1, 2]))).toEqual({
      aviso: "Elige varias casillas seguidas de una fila (Mayús + clic) para unirlas.",
    });
    const r = aplicado(unirCasillas(config, elegidas(bloque, [1, 2], [1, 0])));
    const fila = primerBloque(r.config).filas[1];
    expect(fila.map((c) => c.span)).toEqual([3, 1, 1, 1]);
    // The covered cells keep their content; the merged cell alone stays chosen.
    expect(fila.map((c) => c.codigo)).toEqual(["vpip", "pfr", "3bet", "manos"]);
    expect(r.seleccion.casillas).toEqual([{ fila: 1, columna: 0 }]);
    // The design given is never touched.
    expect(primerBloque(config).filas[1][0].span).toBe(1);
    const separado = aplicado(separarCasillas(r.config, r.seleccion));
    expect(primerBloque(separado.config).filas[1].map((c) => c.span)).toEqual([1, 1, 1, 1]);
  });

  test.each([
    ["a row below the primary cell", anadirFila, [1, 3], (c: ConfigHud) => primerBloque(c).filas.map((f) => f[0].codigo ?? f[0].tipo), ["nick", "vpip", "vacia", "cbet_f"]],
    ["a row at the end with only the block chosen", anadirFila, null, (c: ConfigHud) => primerBloque(c).filas.map((f) => f[0].codigo ?? f[0].tipo), ["nick", "vpip", "cbet_f", "vacia"]],
    ["a column right of the primary cell", anadirColumna, [1, 1], (c: ConfigHud) => primerBloque(c).filas[1].map((x) => x.codigo ?? x.tipo), ["vpip", "pfr", "vacia", "3bet", "manos"]],
    ["the primary cell's row", quitarFila, [1, 3], (c: ConfigHud) => primerBloque(c).filas.map((f) => f[0].codigo ?? f[0].tipo), ["nick", "cbet_f"]],
    ["the primary cell's column, cutting spans at the row's end", quitarColumna, [1, 2], (c: ConfigHud) => primerBloque(c).filas.map((f) => f.map((x) => `${x.codigo ?? x.tipo}/${x.span}`).join(" ")), ["nick/3 vacia/1 vacia/1", "vpip/1 pfr/1 manos/1", "cbet_f/1 fcbet_f/1 af/1"]],
  ] as const)("adds or removes %s", (_caso, operacion, casilla, leer, esperado) => {
    const { config, bloque } = basico();
    const r = aplicado(operacion(config, casilla ? elegidas(bloque, [casilla[0], casilla[1]]) : elegidas(bloque)));
    expect(leer(r.config)).toEqual(esperado);
  });

  it("keeps the last row and column, and says when no row, column or cell is left to add or chosen", () => {
    const solo = normalizarConfigHud({ disposiciones: [{ bloques: [{ id: "b", filas: [[{}]] }] }] });
    expect(quitarFila(solo, elegidas("b", [0, 0]))).toBeNull();
    expect(quitarColumna(solo, elegidas("b", [0, 0]))).toBeNull();
    expect(quitarFila(solo, elegidas("b"))).toEqual({ aviso: "Elige antes una casilla." });

    const lleno = normalizarConfigHud({
      disposiciones: [{ bloques: [{ id: "b", filas: Array.from({ length: 16 }, () => Array.from({ length: 16 }, () => ({}))) }] }],
    });
    expect(anadirFila(lleno, elegidas("b", [3, 3]))).toEqual({ aviso: "No caben más filas." });
    expect(anadirColumna(lleno, elegidas("b"))).toEqual({ aviso: "No caben más columnas." });
    // Nothing chosen: the grid buttons do nothing.
    expect(anadirFila(lleno, seleccionInicial())).toBeNull();
  });
});

describe("cells", () => {
  it("keeps a cell's look when a statistic is dropped on it, with the statistic's thresholds", () => {
    const { config, bloque } = basico();
    const pintada = structuredClone(config);
    Object.assign(primerBloque(pintada).filas[2][3], { tipo: "texto", texto: "x", negrita: true, color: "#ff0000" });
    const r = aplicado(soltarElemento(pintada, seleccionInicial(), bloque, { fila: 2, columna: 3 }, "stat:vpip"));
    const celda = primerBloque(r.config).filas[2][3];
    expect(celda).toMatchObject({ tipo: "stat", codigo: "vpip", negrita: true, color: "#ff0000", texto: "", decimales: 0 });
    expect(celda.colores.map((u) => u.hasta)).toEqual([15, 30, 45, 100]);
    expect(r.seleccion).toMatchObject({ bloque, casillas: [{ fila: 2, columna: 3 }], ancla: { fila: 2, columna: 3 } });
  });

  test.each([
    ["texto", { tipo: "texto", texto: "Txt", colores: [] }],
    ["notaRapida", { tipo: "notaRapida", texto: "", colores: [] }],
    ["stat:af", { tipo: "stat", codigo: "af", decimales: 1 }],
    ["stat:p:abc1", { tipo: "stat", codigo: "p:abc1", colores: [], decimales: 0 }],
  ])("puts the palette item %s into every chosen cell", (elemento, esperado) => {
    const { config, bloque } = basico();
    const r = aplicado(ponerElemento(config, elegidas(bloque, [1, 0], [2, 3]), elemento));
    for (const celda of [primerBloque(r.config).filas[1][0], primerBloque(r.config).filas[2][3]]) {
      expect(celda).toMatchObject(esperado);
      if (esperado.tipo !== "stat") expect(celda.codigo).toBeUndefined();
    }
    expect(ponerElemento(config, elegidas(bloque), elemento)).toEqual({ aviso: "Elige antes una casilla." });
  });

  it("makes a cell vpip again after Texto and back to Estadística", () => {
    const { config, bloque } = basico();
    const s = elegidas(bloque, [1, 1]);
    const texto = aplicado(fijarTipo(config, s, "texto")).config;
    expect(primerBloque(texto).filas[1][1]).toMatchObject({ tipo: "texto", colores: [] });
    expect(primerBloque(texto).filas[1][1].codigo).toBeUndefined();
    const otraVez = aplicado(fijarTipo(texto, s, "stat")).config;
    expect(primerBloque(otraVez).filas[1][1]).toMatchObject({ tipo: "stat", codigo: "vpip" });
    expect(primerBloque(otraVez).filas[1][1].colores).toHaveLength(4);
    // A statistic stays what it was.
    expect(primerBloque(aplicado(fijarTipo(config, s, "stat")).config).filas[1][1].codigo).toBe("pfr");
  });

  it("keeps each chosen cell's thresholds sorted and adds a band 10 above its last", () => {
    const { config, bloque } = basico();
    const s = elegidas(bloque, [1, 0], [1, 1]);
    const r = aplicado(fijarHastaUmbral(config, s, 0, 50)).config;
    expect(primerBloque(r).filas[1][0].colores.map((u) => u.hasta)).toEqual([30, 45, 50, 100]);
    expect(primerBloque(r).filas[1][1].colores.map((u) => u.hasta)).toEqual([22, 30, 50, 100]);
    const mas = aplicado(anadirUmbral(r, s)).config;
    expect(primerBloque(mas).filas[1][0].colores.at(-1)).toEqual({ hasta: 110, color: "#4cc98e" });
    expect(numeroTecleado("12,5")).toBe(12.5);
    expect(numeroTecleado("abc")).toBe(0);
  });
});

test.each([
  ["12,5", 12.5],
  [" 20 ", 20],
  ["0", 0],
  ["", null],
  ["-3", null],
  ["diez", null],
])("a condition bound typed as %j is %j", (texto, esperado) => {
  expect(limiteTecleado(texto)).toBe(esperado);
});

describe("blocks and layouts", () => {
  it("places each new table by the count before it and refuses a 13th", () => {
    let config = basico().config;
    let s = seleccionInicial();
    for (let n = 1; n < 12; n++) {
      const r = aplicado(nuevaTabla(config, s));
      config = r.config;
      s = r.seleccion;
      const nuevo = config.disposiciones[0].bloques[n];
      expect([nuevo.nombre, nuevo.x, nuevo.y, nuevo.filas.length, nuevo.filas[0].length]).toEqual([
        `Tabla ${n + 1}`,
        40 * (n % 4),
        6 + 30 * n,
        2,
        4,
      ]);
      expect(s.bloque).toBe(nuevo.id);
    }
    expect(nuevaTabla(config, s)).toEqual({ aviso: "No caben más bloques." });
    expect(duplicarBloque(config, s)).toEqual({ aviso: "No caben más bloques." });
  });

  it("stores a dragged block within 600 of the seat and a typed place out of range at its default", () => {
    const { config, bloque } = basico();
    const arrastrado = aplicado(moverBloque(config, seleccionInicial(), bloque, 800, -900.4));
    expect([primerBloque(arrastrado.config).x, primerBloque(arrastrado.config).y]).toEqual([600, -600]);
    expect(arrastrado.seleccion.bloque).toBe(bloque);
    const tecleado = aplicado(
      cambiarBloque(config, elegidas(bloque), (b) => {
        b.x = Math.round(numeroTecleado("800"));
        b.y = Math.round(numeroTecleado("-12.6"));
      }),
    );
    expect([primerBloque(tecleado.config).x, primerBloque(tecleado.config).y]).toEqual([0, -13]);
    const copia = aplicado(duplicarBloque(arrastrado.config, arrastrado.seleccion)).config.disposiciones[0].bloques[1];
    expect([copia.x, copia.y, copia.id === bloque]).toEqual([600, -580, false]);
  });

  it("adds a layout with one table and shows it; removing it shows the one before", () => {
    const { config } = basico();
    const r = aplicado(nuevaDisposicion(config));
    const nueva = r.config.disposiciones[1];
    expect([nueva.nombre, nueva.mesa, nueva.bloques.map((b) => b.nombre)]).toEqual(["Disposición 2", "todas", ["Tabla 1"]]);
    expect(r.seleccion.disposicion).toBe(1);
    const borrada = aplicado(borrarDisposicion(r.config, r.seleccion));
    expect(borrada.config.disposiciones.map((d) => d.nombre)).toEqual(["General"]);
    expect(borrada.seleccion.disposicion).toBe(0);
    expect(borrarDisposicion(borrada.config, borrada.seleccion)).toBeNull();
  });
});

describe("selection", () => {
  test.each([
    ["a cell alone", [[1, 1, {}]], [[1, 1]], [1, 1]],
    ["a Shift rectangle from the anchor", [[0, 1, {}], [2, 2, { mayus: true }]], [[0, 1], [0, 2], [1, 1], [1, 2], [2, 1], [2, 2]], [0, 1]],
    ["Ctrl adding and removing", [[0, 0, {}], [1, 1, { ctrl: true }], [2, 2, { ctrl: true }], [0, 0, { ctrl: true }]], [[1, 1], [2, 2]], [0, 0]],
  ] as const)("%s", (_caso, clics, esperadas, ancla) => {
    let s = seleccionInicial();
    for (const [fila, columna, m] of clics) {
      s = elegirCasilla(s, "b", { fila, columna }, { mayus: false, ctrl: false, ...m });
    }
    expect(s.casillas.map((c) => [c.fila, c.columna])).toEqual(esperadas);
    expect(s.ancla).toEqual({ fila: ancla[0], columna: ancla[1] });
  });

  it("starts afresh on a cell of another block, Shift having no anchor there", () => {
    const s = elegirCasilla(elegirCasilla(seleccionInicial(), "a", { fila: 0, columna: 0 }, { mayus: false, ctrl: false }), "b", { fila: 1, columna: 1 }, { mayus: true, ctrl: false });
    expect([s.bloque, s.casillas, s.ancla]).toEqual(["b", [{ fila: 1, columna: 1 }], { fila: 1, columna: 1 }]);
  });
});

describe("undo and redo", () => {
  it("keeps the last 60 steps and walks back and forth through them", () => {
    let config = basico().config;
    let h: Historial = kHistorialVacio;
    const nombres = Array.from({ length: 61 }, (_, i) => `N${i}`);
    for (const nombre of nombres) {
      h = anotarCambio(h, config);
      config = { ...config, disposiciones: [{ ...config.disposiciones[0], nombre }] };
    }
    expect(h.deshacer).toHaveLength(60);
    let atras = deshacer(h, config);
    expect(atras?.config.disposiciones[0].nombre).toBe("N59");
    for (let i = 0; i < 59 && atras; i++) atras = deshacer(atras.historial, atras.config);
    // The oldest reachable design is the one after the first change: the first was dropped.
    expect(atras?.config.disposiciones[0].nombre).toBe("N0");
    expect(atras && deshacer(atras.historial, atras.config)).toBeNull();
    const adelante = atras && rehacer(atras.historial, atras.config);
    expect(adelante?.config.disposiciones[0].nombre).toBe("N1");
    // A new change after undoing empties the redo stack.
    expect(adelante && anotarCambio(adelante.historial, adelante.config).rehacer).toEqual([]);
  });
});

describe("canvas zoom", () => {
  it("stops at 300 % coming from 2.9 and keeps the content under the pointer", () => {
    const ancho = 800;
    const antes = { zoom: 2.9, x: 30, y: -20 };
    const despues = zoomBoton(antes, true, ancho, 600);
    expect([despues.zoom, textoZoom(despues), puedeAcercar(despues)]).toEqual([3, "300 %", false]);
    const centro = puntoContenido(antes, 400, 300, ancho);
    const ahora = puntoContenido(despues, 400, 300, ancho);
    expect(ahora.x).toBeCloseTo(centro.x, 9);
    expect(ahora.y).toBeCloseTo(centro.y, 9);
  });

  test.each([
    ["wheel up", -1, 1.65],
    ["wheel down", 1, 1.36],
  ])("%s zooms around the pointer", (_caso, delta, zoom) => {
    const antes = { zoom: 1.5, x: 0, y: 0 };
    const despues = zoomRueda(antes, delta, 120, 340, 900);
    expect(despues.zoom).toBe(zoom);
    const p0 = puntoContenido(antes, 120, 340, 900);
    const p1 = puntoContenido(despues, 120, 340, 900);
    expect(p1.x).toBeCloseTo(p0.x, 9);
    expect(p1.y).toBeCloseTo(p0.y, 9);
  });

  it("never goes below 40 %", () => {
    expect(zoomEn({ zoom: 0.45, x: 0, y: 0 }, 1 / 1.25, 0, 0, 500).zoom).toBe(0.4);
  });
});

describe("palette", () => {
  const nombres = new Map([
    ["vpip", "VPIP"],
    ["pfr", "PFR"],
    ["cbet_f", "C-Bet flop"],
    ["wtsd", "WTSD"],
  ]);
  const propias = [{ id: "ab1", nombre: "Robo tardío", descripcion: "" }];
  const abiertos = new Set(["generales", "propias"]);

  it("lists the groups in order, the custom statistics and the known codes of each category", () => {
    const grupos = gruposPaleta(nombres, propias, "", abiertos);
    expect(grupos.map((g) => [g.nombre, g.elementos.length, g.abierto])).toEqual([
      ["Generales", 11, true],
      ["Tus estadísticas propias", 1, true],
      ["Preflop", 2, false],
      ["Flop", 1, false],
      ["Showdown", 1, false],
    ]);
    expect(grupos[1].elementos[0]).toEqual({ id: "stat:p:ab1", nombre: "Robo tardío", ayuda: "Estadística propia" });
  });

  test.each([
    ["NOTA RAPIDA", [["Generales", ["notaRapida"]]]],
    ["tardio", [["Tus estadísticas propias", ["stat:p:ab1"]]]],
    ["C-BET", [["Flop", ["stat:cbet_f"]]]],
    ["zzz", []],
  ])("searches %s in lower case without accents, every group open", (busqueda, esperado) => {
    const grupos = gruposPaleta(nombres, propias, busqueda, new Set());
    expect(grupos.map((g) => [g.nombre, g.elementos.map((e) => e.id)])).toEqual(esperado);
    expect(grupos.every((g) => g.abierto)).toBe(true);
  });

});
