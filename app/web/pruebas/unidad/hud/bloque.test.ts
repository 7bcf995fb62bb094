import { h, render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, describe, expect, it, test, vi } from "vitest";

vi.mock("../../../src/nucleo/api", () => ({
  api: {
    listarTiposMarcador: async () => [],
    marcarJugador: async () => null,
    listarNotas: async () => [],
    contarNotas: async () => [],
  },
}));

const { AsientoHud } = await import("../../../src/hud/asiento_hud");
const { TablaBloqueHud } = await import("../../../src/hud/tabla_bloque_hud");
const { conjuntoHuds } = await import("../../../src/hud/conjunto");
const { bloquesDeAsiento, ocultoEnAsiento, sitioDeBloque } = await import("../../../src/hud/asiento");
const { celdasDibujadas } = await import("../../../src/hud/tramos");
const { cuentasNotas } = await import("../../../src/jugadores/notas/estado_notas");
import type { ContextoHud, ContextoMesa } from "../../../src/hud/contexto_hud";
import type { FilaHud } from "../../../src/hud/fila_hud";
import {
  type Bloque,
  type Celda,
  celdaStat,
  celdaTexto,
  celdaVacia,
  type ConfigHud,
  nuevoBloque,
} from "../../../src/hud/modelo";

const raiz = document.createElement("div");
document.body.append(raiz);
const vsInicial = conjuntoHuds.value.vsHeroe;

afterEach(() => {
  render(null, raiz);
  conjuntoHuds.value = { ...conjuntoHuds.value, vsHeroe: vsInicial };
});

const conSpan = (span: number): Celda => ({ ...celdaTexto("x"), span });

describe("span resolution", () => {
  test.each([
    ["first of four spans 3", [conSpan(3), conSpan(1), conSpan(1), conSpan(1)], [[0, 3], [3, 1]]],
    ["last cell's span 4 is cut to the row's end", [conSpan(1), conSpan(1), conSpan(1), conSpan(4)], [[0, 1], [1, 1], [2, 1], [3, 1]]],
    // The span-2 cell at column 1 is covered by column 0, so column 2 is drawn on its own.
    ["a covered span-2 cell covers nothing", [conSpan(2), conSpan(2), conSpan(1), conSpan(1)], [[0, 2], [2, 1], [3, 1]]],
    ["spans in a row", [conSpan(2), conSpan(1), conSpan(2), conSpan(1)], [[0, 2], [2, 2]]],
  ])("%s", (_, fila, esperado) => {
    expect(celdasDibujadas(fila).map((d) => [d.columna, d.span])).toEqual(esperado);
  });
});

const fila = (cambios: Partial<FilaHud> = {}): FilaHud => ({
  jugador: "Ana",
  manos: 300,
  netoBb: 0,
  agresivasPost: 0,
  callsPost: 0,
  netoSd: null,
  netoNosd: null,
  contadores: [
    [30, 100],
    [2, 10],
  ],
  contraHeroe: [
    [20, 40],
    [0, 0],
  ],
  ...cambios,
});
const codigos = ["vpip", "3bet"];

function bloqueCon(filas: Celda[][], cambios: Partial<Bloque> = {}): Bloque {
  return { ...nuevoBloque(), filas, ...cambios };
}

function contexto(cambios: Partial<ContextoHud> = {}): ContextoHud {
  return { esHeroe: false, posicion: "CO", posicionHeroe: "BB", manos: 300, stackBb: 100, enReplayer: true, ...cambios };
}

function mesa(cambios: Partial<ContextoMesa> = {}): ContextoMesa {
  return {
    jugador: "Ana",
    handKey: "pokerstars:1",
    tieneNota: false,
    marcador: null,
    tipo: "",
    colorMarcador: null,
    abrirNota: () => undefined,
    abrirNotasJugador: () => undefined,
    ...cambios,
  };
}

async function dibujarTabla(props: Parameters<typeof TablaBloqueHud>[0]) {
  await act(() => render(h(TablaBloqueHud, props), raiz));
  return raiz.querySelector("table")!;
}

const celdas = (tabla: Element) => [...tabla.querySelectorAll("td")] as HTMLTableCellElement[];
// The icons a cell draws, by name.
const iconos = (celda: Element) => [...celda.querySelectorAll("svg")].map((s) => s.getAttribute("data-icono"));

describe("the block table", () => {
  it("is named by the block, or 'Bloque', and draws spans as column spans", async () => {
    let tabla = await dibujarTabla({
      bloque: bloqueCon([[conSpan(3), conSpan(1), conSpan(1), conSpan(1)]], { nombre: "Preflop" }),
      codigos,
      nick: "Ana",
    });
    expect(tabla.getAttribute("aria-label")).toBe("Preflop");
    expect(celdas(tabla).map((c) => c.colSpan)).toEqual([3, 1]);
    tabla = await dibujarTabla({ bloque: bloqueCon([[celdaVacia()]]), codigos, nick: "Ana" });
    expect(tabla.getAttribute("aria-label")).toBe("Bloque");
  });

  it("dims small samples to 55 % and leaves the others alone", async () => {
    const tabla = await dibujarTabla({
      bloque: bloqueCon([[celdaStat("vpip"), celdaStat("3bet")]], { minMuestra: 20 }),
      fila: fila(),
      codigos,
      nick: "Ana",
    });
    const [vpip, tres] = celdas(tabla);
    expect([vpip.textContent, vpip.style.opacity]).toEqual(["30", ""]);
    expect([tres.textContent, tres.style.opacity]).toEqual(["20", "0.55"]);
  });

  test.each([
    ["replaced: the whole text underlined", { alLado: 0, sustituir: 30 }, "50", "50", null],
    ["beside: the side value underlined after the value", { alLado: 10, sustituir: 0 }, "3050", "50", "30"],
    ["below both: the plain value", { alLado: 50, sustituir: 50 }, "30", null, "30"],
  ])("vs hero %s", async (_, vsHeroe, texto, subrayado, antes) => {
    conjuntoHuds.value = { ...conjuntoHuds.value, vsHeroe };
    const tabla = await dibujarTabla({ bloque: bloqueCon([[celdaStat("vpip")]]), fila: fila(), codigos, contexto: contexto(), nick: "Ana" });
    const [celda] = celdas(tabla);
    expect(celda.textContent).toBe(texto);
    expect(celda.querySelector("u")?.textContent ?? null).toBe(subrayado);
    expect(celda.firstChild?.nodeType === Node.TEXT_NODE ? celda.firstChild.textContent : null).toBe(antes);
  });

  it("never applies the vs-hero value to the hero's own cells", async () => {
    conjuntoHuds.value = { ...conjuntoHuds.value, vsHeroe: { alLado: 0, sustituir: 10 } };
    const tabla = await dibujarTabla({
      bloque: bloqueCon([[celdaStat("vpip")]]),
      fila: fila(),
      codigos,
      contexto: contexto({ esHeroe: true }),
      nick: "Ana",
    });
    expect(celdas(tabla)[0].textContent).toBe("30");
  });

  it("shows a nick and a cell text as plain text", async () => {
    const nick = '<img src=x onerror="window.__x=1">';
    const tabla = await dibujarTabla({
      bloque: bloqueCon([[{ ...celdaVacia(), tipo: "nick" }, celdaTexto(nick)]]),
      codigos,
      nick,
    });
    expect(celdas(tabla).map((c) => c.textContent)).toEqual([nick, nick]);
    expect(tabla.querySelector("img")).toBeNull();
  });

  it("draws the marker cell as a dot outside a table and as the marker menu at one", async () => {
    const bloque = bloqueCon([[{ ...celdaVacia(), tipo: "marcador", colorMarcador: true }]]);
    let tabla = await dibujarTabla({ bloque, codigos, nick: "Ana" });
    expect([celdas(tabla)[0].textContent, iconos(celdas(tabla)[0])]).toEqual(["", ["punto"]]);
    tabla = await dibujarTabla({
      bloque,
      codigos,
      nick: "Ana",
      contexto: { ...contexto(), mesa: mesa({ colorMarcador: "#123456" }) },
    });
    const celda = celdas(tabla)[0];
    expect(celda.querySelector("button[aria-haspopup='menu']")).not.toBeNull();
    expect(celda.style.background).toMatch(/#123456|rgb\(18, 52, 86\)/);
  });

  it("runs the note actions at a table and keeps the click from the host", async () => {
    const abiertas: string[] = [];
    const alHost = vi.fn();
    raiz.addEventListener("click", alHost);
    cuentasNotas.cuentas.value = new Map([["Ana", 3]]);
    const tabla = await dibujarTabla({
      bloque: bloqueCon([[{ ...celdaVacia(), tipo: "notaMano" }, { ...celdaVacia(), tipo: "notaJugador" }]]),
      codigos,
      nick: "Ana",
      contexto: {
        ...contexto(),
        mesa: mesa({ tieneNota: true, abrirNota: () => abiertas.push("mano"), abrirNotasJugador: () => abiertas.push("jugador") }),
      },
    });
    const [mano, jugador] = celdas(tabla);
    // The pencil is drawn, the count of notes written after it.
    expect([mano, jugador].map((c) => [c.textContent, iconos(c)])).toEqual([
      ["", ["lapiz"]],
      ["3", ["lapiz"]],
    ]);
    // The notes list replaces the tooltip of a player with notes.
    expect([mano.title, jugador.title]).toEqual(["Abrir la nota de esta mano", ""]);
    await act(() => mano.click());
    await act(() => jugador.click());
    expect(abiertas).toEqual(["mano", "jugador"]);
    expect(alHost).not.toHaveBeenCalled();
    raiz.removeEventListener("click", alHost);
    cuentasNotas.cuentas.value = new Map();
  });

  it("in the editor sends clicks, drag-over and drops to its hooks with the cell and outlines the chosen", async () => {
    const vistos: string[] = [];
    const tabla = await dibujarTabla({
      bloque: bloqueCon([[conSpan(2), conSpan(1), { ...celdaVacia(), tipo: "notaMano" }]]),
      codigos,
      nick: "Ana",
      contexto: { ...contexto(), mesa: mesa({ abrirNota: () => vistos.push("nota") }) },
      editor: {
        elegidas: new Set(["0,2"]),
        rejilla: true,
        onelegir: (f, c) => vistos.push(`elegir ${f},${c}`),
        onsobre: (f, c) => vistos.push(`sobre ${f},${c}`),
        onsoltar: (f, c) => vistos.push(`soltar ${f},${c}`),
      },
    });
    const [primera, nota] = celdas(tabla);
    await act(() => nota.click());
    await act(() => void primera.dispatchEvent(new Event("dragover", { bubbles: true })));
    await act(() => void primera.dispatchEvent(new Event("drop", { bubbles: true })));
    expect(vistos).toEqual(["elegir 0,2", "sobre 0,0", "soltar 0,0"]);
    expect(nota.classList.contains("elegida")).toBe(true);
    expect(primera.classList.contains("elegida")).toBe(false);
    expect(celdas(tabla).every((c) => c.classList.contains("rejilla"))).toBe(true);
  });
});

function config(bloques: Bloque[], mostrar: ConfigHud["mostrar"] = "todos"): ConfigHud {
  return { disposiciones: [{ id: "d", nombre: "6-max", mesa: "6max", bloques }], mostrar };
}

describe("the seat's blocks", () => {
  const uno = bloqueCon([[celdaTexto("A")]], { id: "uno", nombre: "Uno", x: 5, y: 7 });
  const deHeroe = bloqueCon([[celdaTexto("H")]], {
    id: "heroe",
    nombre: "Héroe",
    condiciones: { ...uno.condiciones, quien: "heroe" },
  });

  test.each([
    ["'rivales' draws nothing for the hero", "rivales", true, []],
    ["'rivales' draws an opponent's", "rivales", false, ["uno"]],
    ["'heroe' draws nothing for an opponent", "heroe", false, []],
    ["a block for the hero only is left out for an opponent", "todos", false, ["uno"]],
    ["and kept for the hero", "todos", true, ["uno", "heroe"]],
  ] as const)("%s", (_, mostrar, esHeroe, ids) => {
    expect(bloquesDeAsiento(config([uno, deHeroe], mostrar), 6, contexto({ esHeroe })).map((b) => b.id)).toEqual(ids);
  });

  it("without a context draws every block of the layout", () => {
    expect(bloquesDeAsiento(config([uno, deHeroe], "rivales"), 6, undefined).map((b) => b.id)).toEqual(["uno", "heroe"]);
  });

  const guardado = { ...uno, asientos: { "6-2": { x: 40, y: 50 } } };
  test.each([
    ["the drag first", { asiento: "6-2", arrastre: { x: 1, y: 2 }, pendiente: { x: 3, y: 4 } }, { x: 1, y: 2 }],
    ["then the pending offset", { asiento: "6-2", pendiente: { x: 3, y: 4 } }, { x: 3, y: 4 }],
    ["then the one saved for the seat", { asiento: "6-2" }, { x: 40, y: 50 }],
    ["another seat takes the block's own", { asiento: "6-3" }, { x: 5, y: 7 }],
    ["no seat takes the block's own", {}, { x: 5, y: 7 }],
  ])("offset: %s", (_, sitios, esperado) => {
    expect(sitioDeBloque(guardado, sitios)).toEqual(esperado);
  });

  test.each([
    ["saved hidden at its seat", "6-2", undefined, true],
    ["shown at another seat", "6-3", undefined, false],
    ["a pending 'shown' wins over the saved list", "6-2", false, false],
    ["a pending 'hidden' wins at any seat", "6-3", true, true],
    ["no seat key", undefined, undefined, false],
  ])("hidden: %s", (_, asiento, pendiente, esperado) => {
    expect(ocultoEnAsiento({ ...uno, ocultos: ["6-2"] }, asiento, pendiente)).toBe(esperado);
  });
});

describe("the seat view", () => {
  const bloque = bloqueCon([[celdaTexto("A")]], { id: "uno", nombre: "Uno", x: 5, y: 7, ocultos: ["6-2"] });
  const nombres = () => [...raiz.querySelectorAll("table")].map((t) => t.getAttribute("aria-label"));
  const sitio = () => raiz.querySelector<HTMLElement>(".sitio-bloque-hud")!;

  it("leaves a block hidden at 6-2 out there and draws it at 6-3", async () => {
    await act(() => render(h(AsientoHud, { config: config([bloque]), nick: "Ana", asiento: "6-2" }), raiz));
    expect(nombres()).toEqual([]);
    await act(() => render(h(AsientoHud, { config: config([bloque]), nick: "Ana", asiento: "6-3" }), raiz));
    expect(nombres()).toEqual(["Uno"]);
    expect([sitio().style.left, sitio().style.top]).toEqual(["5px", "7px"]);
  });

  it("while moving draws a hidden block marked at 35 %, and its menu tells it is hidden", async () => {
    const menus: unknown[][] = [];
    await act(() =>
      render(
        h(AsientoHud, {
          config: config([bloque]),
          nick: "Ana",
          asiento: "6-2",
          onmover: () => undefined,
          onmenu: (...a: unknown[]) => menus.push(a),
        }),
        raiz,
      ),
    );
    expect(nombres()).toEqual(["Uno"]);
    expect(sitio().classList.contains("oculto-aqui")).toBe(true);
    await act(() => void sitio().dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true, clientX: 30, clientY: 40 })));
    expect(menus).toEqual([["uno", true, 30, 40]]);
  });

  it("follows the pointer while dragged and tells the host the new offset on release", async () => {
    const movidos: unknown[][] = [];
    const props = {
      config: config([bloque]),
      nick: "Ana",
      asiento: "6-3",
      sitiosMovidos: { uno: { x: 100, y: 20 } },
      onmover: (...a: unknown[]) => movidos.push(a),
    };
    await act(() => render(h(AsientoHud, props), raiz));
    expect(sitio().style.left).toBe("100px");
    const puntero = (tipo: string, x: number, y: number) =>
      act(() => void sitio().dispatchEvent(new PointerEvent(tipo, { bubbles: true, button: 0, pointerId: 1, clientX: x, clientY: y })));
    await puntero("pointerdown", 10, 10);
    await puntero("pointermove", 25, 5);
    expect([sitio().style.left, sitio().style.top]).toEqual(["115px", "15px"]);
    await puntero("pointerup", 25, 5);
    expect(movidos).toEqual([["uno", 115, 15]]);
    // A press that does not move tells nothing.
    await puntero("pointerdown", 10, 10);
    await puntero("pointerup", 10, 10);
    expect(movidos).toHaveLength(1);
  });

  it("in flow draws the blocks in order with no offsets", async () => {
    const otro = { ...bloque, id: "dos", nombre: "Dos", ocultos: [] };
    await act(() => render(h(AsientoHud, { config: config([bloque, otro]), nick: "Ana", enFlujo: true }), raiz));
    expect(nombres()).toEqual(["Uno", "Dos"]);
    expect(raiz.querySelector(".sitio-bloque-hud")).toBeNull();
  });
});
