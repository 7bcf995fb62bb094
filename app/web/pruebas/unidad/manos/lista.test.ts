import { describe, expect, it, test } from "vitest";

import { leerFilas } from "../../../src/comun/fila_mano";
import { filtroPorDefecto } from "../../../src/filtros/filtro";
import {
  conNotaCambiada,
  contarPaginas,
  filaSeleccionada,
  filtroConSujeto,
  kOrdenInicial,
  posicionMenu,
  siguienteOrden,
  textoDifEv,
} from "../../../src/manos/lista/modelo";

const fila = (extra: Record<string, unknown> = {}) =>
  leerFilas([{ handKey: "ps:1", jugador: "Heroe", ciegaPequena: 50, ciegaGrande: 100, neto: 250, netoEv: 250, ...extra }])[0];

describe("order of the list", () => {
  test.each([
    ["the active column flips", kOrdenInicial, "fecha", { columna: "fecha", descendente: false }],
    ["flips back", { columna: "neto", descendente: false }, "neto", { columna: "neto", descendente: true }],
    ["a new column descends", kOrdenInicial, "neto", { columna: "neto", descendente: true }],
    ["position starts ascending", kOrdenInicial, "posicion", { columna: "posicion", descendente: false }],
    ["the line starts ascending", kOrdenInicial, "linea", { columna: "linea", descendente: false }],
    ["the player starts ascending", kOrdenInicial, "jugador", { columna: "jugador", descendente: false }],
  ])("%s", (_caso, actual, columna, esperado) => {
    expect(siguienteOrden(actual, columna)).toEqual(esperado);
  });

  test.each([
    [0, 1],
    [1, 1],
    [100, 1],
    [101, 2],
    [105, 2],
    [-5, 1],
    [Number.NaN, 1],
  ])("%d hands make %d pages", (total, paginas) => {
    expect(contarPaginas(total)).toBe(paginas);
  });
});

describe("when the list asks", () => {
  test.each([
    ["no subject", {}, false],
    ["a blank player", { jugador: "  " }, false],
    ["a player", { jugador: "Heroe" }, true],
    ["an alias", { alias: 3 }, true],
    ["a group", { grupo: { nombre: "Regs" } }, true],
  ])("%s", (_caso, cambios, pide) => {
    expect(filtroConSujeto({ ...filtroPorDefecto(), ...cambios } as never)).toBe(pide);
  });
});

describe("row state", () => {
  it("shows the EV difference only when an all-in was adjusted", () => {
    expect(textoDifEv(fila({ netoBb: 2.5, netoEvBb: 2.5 }))).toBe("");
    expect(textoDifEv(fila({ netoEv: 400, netoBb: 2.5, netoEvBb: 4 }))).toMatch(/^1[.,]5$/);
  });

  it("follows a hand note change on every row of that hand", () => {
    const filas = leerFilas([
      { handKey: "a", jugador: "x" },
      { handKey: "a", jugador: "y" },
      { handKey: "b", nota: "vieja" },
    ]);
    const cambiadas = conNotaCambiada(filas, "a", "nueva");
    expect(cambiadas.map((f) => f.nota)).toEqual(["nueva", "nueva", "vieja"]);
    expect(conNotaCambiada(cambiadas, "b", null).map((f) => f.nota)).toEqual(["nueva", "nueva", null]);
    expect(conNotaCambiada(filas, "otra", "x")).toBe(filas);
  });

  it("places the menu inside the window", () => {
    expect(posicionMenu(50, 60, 1000, 800)).toEqual({ x: 50, y: 60 });
    expect(posicionMenu(990, 790, 1000, 800)).toEqual({ x: 800, y: 710 });
  });

  test.each([
    ["the chosen row while on the page", "a|y", "a|y"],
    // A group's list holds a hand once per player: the row is the hand and the player.
    ["the first row when the chosen one left the page", "c|x", "a|x"],
    ["the first row when none was chosen", null, "a|x"],
  ])("the preview shows %s", (_caso, clave, esperada) => {
    const filas = leerFilas([{ handKey: "a", jugador: "x" }, { handKey: "a", jugador: "y" }, { handKey: "b", jugador: "x" }]);
    const f = filaSeleccionada(filas, clave);
    expect(f && `${f.handKey}|${f.jugador}`).toBe(esperada);
    expect(filaSeleccionada([], clave)).toBeNull();
  });
});
