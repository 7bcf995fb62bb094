import { h, render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, beforeEach, describe, expect, it, test, vi } from "vitest";
import { hasta } from "../esperar";

import type { FiltroEditable } from "../../../src/filtros/filtro";

const llamadas: { comando: string; args: unknown[] }[] = [];
const respuestas = {
  informe: [] as unknown[],
  listaManos: [] as unknown,
  listarNotas: null as null | (() => Promise<unknown>),
  guardarNota: null as null | (() => Promise<unknown>),
  popup: null as null | (() => Promise<unknown>),
};

const kCatalogo = [
  { codigo: "pfr", nombre: "PFR" },
  { codigo: "vpip", nombre: "VPIP" },
];

const anotar = vi.hoisted(
  () =>
    (comando: string, responder: (...args: unknown[]) => unknown) =>
    async (...args: unknown[]) => {
      llamadas.push({ comando, args });
      return responder(...args);
    },
);
vi.mock("../../../src/nucleo/api", () => ({
  api: {
    estadisticas: anotar("estadisticas", () => kCatalogo),
    listarNotas: anotar("listarNotas", () => respuestas.listarNotas?.() ?? []),
    guardarNota: anotar("guardarNota", () => respuestas.guardarNota?.() ?? 1),
    contarNotas: async () => [],
    listarTiposMarcador: async () => [],
  },
}));
vi.mock("../../../src/filtros/consultas", () => ({
  consultas: {
    informe: anotar("informe", () => respuestas.informe.shift()),
    listaManos: anotar("listaManos", () => respuestas.listaManos),
  },
}));
vi.mock("../../../src/hud/datos_pagina", () => ({
  datosPopupHud: (...args: unknown[]) => {
    llamadas.push({ comando: "datosPopupHud", args });
    return respuestas.popup!();
  },
}));

const { TablaBloqueHud } = await import("../../../src/hud/tabla_bloque_hud");
const { conjuntoHuds } = await import("../../../src/hud/conjunto");
const { cuentasNotas, notasRapidas } = await import("../../../src/jugadores/notas/estado_notas");
import { colocarFlotante } from "../../../src/hud/colocar";
import type { ContextoHud, ContextoMesa } from "../../../src/hud/contexto_hud";
import { abrePopupAlPasar, crearEsperaPopup } from "../../../src/hud/espera_popup";
import type { FilaHud } from "../../../src/hud/fila_hud";
import type { FiltroHudDto } from "../../../src/hud/opciones";
import {
  type Bloque,
  type Celda,
  celdaStat,
  celdaTexto,
  celdaVacia,
  type ConfigHud,
  type Disposicion,
  nuevoBloque,
} from "../../../src/hud/modelo";
import { plantillaHud } from "../../../src/hud/plantillas";

const raiz = document.createElement("div");
document.body.append(raiz);
const inicial = conjuntoHuds.value;
const kInyeccion = '<img src=x onerror="window.__x=1">';

beforeEach(() => {
  llamadas.length = 0;
  respuestas.informe = [];
  respuestas.listaManos = [];
  respuestas.listarNotas = null;
  respuestas.guardarNota = null;
  respuestas.popup = null;
});

afterEach(() => {
  render(null, raiz);
  vi.useRealTimers();
  conjuntoHuds.value = inicial;
  cuentasNotas.cuentas.value = new Map();
});

describe("floating placement", () => {
  const ventana = { ancho: 800, alto: 600 };
  const tam = { ancho: 200, alto: 100 };
  test.each([
    ["below the cell, at its left edge", { izquierda: 100, arriba: 50, abajo: 70 }, { izquierda: 100, arriba: 72 }],
    ["moved left at the right edge", { izquierda: 700, arriba: 50, abajo: 70 }, { izquierda: 596, arriba: 72 }],
    ["kept 4 px in at the left edge", { izquierda: -30, arriba: 50, abajo: 70 }, { izquierda: 4, arriba: 72 }],
    ["flipped above at the bottom edge", { izquierda: 100, arriba: 520, abajo: 540 }, { izquierda: 100, arriba: 418 }],
    ["just fitting below stays below", { izquierda: 100, arriba: 474, abajo: 494 }, { izquierda: 100, arriba: 496 }],
    ["above but never past the top edge", { izquierda: 100, arriba: 40, abajo: 580 }, { izquierda: 100, arriba: 4 }],
  ] as [string, { izquierda: number; arriba: number; abajo: number }, { izquierda: number; arriba: number }][])(
    "%s",
    (_, ancla, esperado) => {
      expect(colocarFlotante(ancla, tam, ventana)).toEqual(esperado);
    },
  );

  it("a popup wider than the window keeps its left edge 4 px in", () => {
    expect(colocarFlotante({ izquierda: 10, arriba: 0, abajo: 20 }, { ancho: 900, alto: 50 }, ventana)).toEqual({
      izquierda: 4,
      arriba: 22,
    });
  });
});

function contexto(cambios: Partial<ContextoHud> = {}, mesa: Partial<ContextoMesa> = {}): ContextoHud {
  return {
    esHeroe: false,
    posicion: "CO",
    posicionHeroe: "BB",
    manos: 300,
    stackBb: 100,
    enReplayer: true,
    mesa: {
      jugador: kInyeccion,
      handKey: "pokerstars:9",
      tieneNota: false,
      marcador: null,
      tipo: "",
      colorMarcador: null,
      abrirNota: () => undefined,
      abrirNotasJugador: () => undefined,
      popups: { config: plantillaHud("basico"), filtro: { jugadoresMesa: [6], desdeUtc: 100, ultimas: 50, stackMin: 10, stackMax: null }, modo: "cash" },
      ...mesa,
    },
    ...cambios,
  };
}

describe("which cells open a popup on hover", () => {
  const conCondicion: Celda = { ...celdaStat("vpip"), condiciones: { ...celdaStat("vpip").condiciones!, quien: "heroe" } };
  const base = celdaStat("vpip");
  test.each([
    ["a catalogue statistic", base, contexto(), true, false, true],
    ["not with popupAuto off", base, contexto(), false, false, false],
    ["not in the editor", base, contexto(), true, true, false],
    ["not without popups in the context", base, contexto({}, { popups: undefined }), true, false, false],
    ["not without a context", base, undefined, true, false, false],
    ["never bb100", celdaStat("bb100"), contexto(), true, false, false],
    ["never a custom statistic", celdaStat("p:abc"), contexto(), true, false, false],
    ["not a text cell", celdaTexto("VPIP"), contexto(), true, false, false],
    ["not when the cell's conditions fail", { ...base, condiciones: conCondicion.condiciones }, contexto(), true, false, false],
  ])("%s", (_, celda, ctx, popupAuto, enEditor, esperado) => {
    expect(abrePopupAlPasar(celda, ctx, popupAuto, enEditor)).toBe(esperado);
  });
});

describe("hover timing", () => {
  beforeEach(() => vi.useFakeTimers());

  function espera(bloqueada = () => false) {
    const cambios: (string | null)[] = [];
    const e = crearEsperaPopup<string>((c) => cambios.push(c), bloqueada);
    return { e, cambios };
  }

  it("opens 450 ms after entering, moves at once to the next cell, closes 200 ms after leaving", () => {
    const { e, cambios } = espera();
    e.entrarCelda("a");
    vi.advanceTimersByTime(449);
    expect(cambios).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(cambios).toEqual(["a"]);
    e.salirCelda();
    e.entrarCelda("b");
    vi.advanceTimersByTime(0);
    expect(cambios).toEqual(["a", "b"]);
    e.salirCelda();
    vi.advanceTimersByTime(199);
    expect(e.abierta()).toBe("b");
    vi.advanceTimersByTime(1);
    expect(cambios).toEqual(["a", "b", null]);
  });

  it("stays open while the pointer is on the popup and closes 200 ms after it leaves", () => {
    const { e, cambios } = espera();
    e.entrarCelda("a");
    vi.advanceTimersByTime(450);
    e.salirCelda();
    vi.advanceTimersByTime(150);
    e.entrarPopup();
    vi.advanceTimersByTime(1000);
    expect(e.abierta()).toBe("a");
    e.salirPopup();
    vi.advanceTimersByTime(200);
    expect(cambios).toEqual(["a", null]);
  });

  it("a cell left before 450 ms opens nothing, and nothing opens while a popup layout is open", () => {
    const { e, cambios } = espera();
    e.entrarCelda("a");
    vi.advanceTimersByTime(300);
    e.salirCelda();
    vi.advanceTimersByTime(1000);
    expect(cambios).toEqual([]);
    const bloqueado = espera(() => true);
    bloqueado.e.entrarCelda("a");
    vi.advanceTimersByTime(1000);
    expect(bloqueado.cambios).toEqual([]);
  });
});

const fila: FilaHud = {
  jugador: kInyeccion,
  manos: 300,
  netoBb: 0,
  agresivasPost: 0,
  callsPost: 0,
  netoSd: null,
  netoNosd: null,
  contadores: [[30, 100]],
  contraHeroe: [[4, 10]],
};

const filaInforme = (cambios: Record<string, unknown>) => ({
  grupo: null,
  manos: 0,
  ganadas: 0,
  showdowns: 0,
  ganadasShowdown: 0,
  estadisticas: [],
  ...cambios,
});

const entrada = (beneficioHecho: number | null, beneficioNo: number | null) => ({
  hechos: 0,
  oportunidades: 0,
  porcentaje: null,
  beneficioHecho,
  beneficioNo,
});

const manoShowdown = {
  handKey: "pokerstars:1",
  jugador: kInyeccion,
  cartas: "AhKd",
  board: "Qs7h2cJd3s",
  netoBb: 12.5,
  ciegaGrande: 100,
  showdown: true,
  calles: [
    {
      calle: "preflop",
      bote: 0,
      acciones: [
        { tipo: "fold", cantidad: 0, allIn: false, posicion: "UTG", sujeto: false },
        { tipo: "raise", cantidad: 250, allIn: false, posicion: "CO", sujeto: true },
        { tipo: "call", cantidad: 250, allIn: false, posicion: "BB", sujeto: false },
      ],
    },
    {
      calle: "flop",
      bote: 550,
      acciones: [
        { tipo: "check", cantidad: 0, allIn: false, posicion: "BB", sujeto: false },
        { tipo: "bet", cantidad: 1000, allIn: true, posicion: "CO", sujeto: true },
      ],
    },
  ],
};

function bloque(celdas: Celda[]): Bloque {
  return { ...nuevoBloque(), nombre: "B", filas: [celdas] };
}

async function dibujar(celdas: Celda[], ctx: ContextoHud = contexto()) {
  await act(() =>
    render(
      h(TablaBloqueHud, {
        bloque: bloque(celdas),
        fila,
        codigos: ["vpip"],
        contexto: ctx,
        nick: kInyeccion,
        nombres: new Map([["vpip", "VPIP"]]),
      }),
      raiz,
    ),
  );
  return [...raiz.querySelectorAll("td")] as HTMLElement[];
}

// Lets pending answers land and the page redraw until the check holds.
async function hastaQue(comprobar: () => void) {
  await hasta(async () => {
    await act(async () => undefined);
    comprobar();
  });
}

const pasar = (el: Element, tipo: "pointerenter" | "pointerleave") =>
  act(() => void el.dispatchEvent(new PointerEvent(tipo, { bubbles: false })));
const avanzar = (ms: number) =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
const popup = () => document.body.querySelector<HTMLElement>(".popup-estadistica-hud");

describe("the statistic popup", () => {
  beforeEach(() => vi.useFakeTimers());

  it("opens after 450 ms with its three requests, counts, profits, rates and showdown hands, all as text", async () => {
    conjuntoHuds.value = { ...inicial, popupAuto: true };
    respuestas.informe = [
      [filaInforme({ estadisticas: [entrada(null, null), entrada(0.37, -0.12)] })],
      [filaInforme({ manos: 40, ganadas: 10, showdowns: 8, ganadasShowdown: 6 })],
    ];
    respuestas.listaManos = [manoShowdown];
    const [celda] = await dibujar([celdaStat("vpip")]);
    // The popup replaces the tooltip.
    expect(celda.title).toBe("");
    await pasar(celda, "pointerenter");
    await avanzar(449);
    expect(popup()).toBeNull();
    await avanzar(1);
    await avanzar(0);
    const p = popup()!;
    expect(p.getAttribute("aria-label")).toBe("VPIP");

    const informes = llamadas.filter((l) => l.comando === "informe");
    expect(informes.map((l) => [(l.args[0] as FiltroEditable).estadisticas, l.args[1], l.args[2]])).toEqual([
      [[{ codigo: "vpip", estado: "oportunidad" }], "total", "cash"],
      [[{ codigo: "vpip", estado: "hecho" }], "total", "cash"],
    ]);
    const [filtroOp] = informes[0].args as [FiltroEditable];
    expect([filtroOp.jugador, filtroOp.jugadoresMesa, filtroOp.desdeUtc]).toEqual([kInyeccion, [6], 100]);
    const lista = llamadas.filter((l) => l.comando === "listaManos");
    expect(lista).toHaveLength(1);
    const [filtroLista, limite, desde, orden, modo] = lista[0].args as [FiltroEditable, ...unknown[]];
    expect([filtroLista.showdown, filtroLista.estadisticas, limite, desde, orden, modo]).toEqual([
      true,
      [{ codigo: "vpip", estado: "hecho" }],
      5,
      0,
      null,
      "cash",
    ]);

    const texto = p.textContent!;
    expect(texto).toContain(`VPIP · ${kInyeccion}`);
    expect(texto).toContain("Valor30,0 (30/100)");
    expect(texto).toContain("Contra ti40,0 (4/10)");
    expect(texto).toContain("Action Profit (bb)0,37");
    expect(texto).toContain("bb si no lo hace-0,12");
    expect(texto).toContain("Won Hand25WTSD20W$SD75");
    const fichas = [...p.querySelectorAll(".ficha")].map((f) => f.textContent);
    // The other players' preflop folds are left out; amounts in big blinds, "'" for all-in.
    expect(fichas).toEqual(["R 2,5", "C 2,5", "X", "B 10'"]);
    expect(p.querySelectorAll(".ficha.sujeto")).toHaveLength(2);
    expect(p.querySelector("img[src='x']")).toBeNull();
  });

  test.each([
    ["no done hands: no rates", filaInforme({ manos: 0 }), null],
    ["no showdowns: W$SD '–'", filaInforme({ manos: 10, ganadas: 3, showdowns: 0 }), "Won Hand30WTSD0W$SD–"],
  ])("%s", async (_, hecho, esperado) => {
    conjuntoHuds.value = { ...inicial, popupAuto: true };
    respuestas.informe = [[filaInforme({})], [hecho]];
    const [celda] = await dibujar([celdaStat("vpip")]);
    await pasar(celda, "pointerenter");
    await avanzar(450);
    await avanzar(0);
    const texto = popup()!.textContent!;
    if (esperado === null) expect(texto).not.toContain("Won Hand");
    else expect(texto).toContain(esperado);
    expect(texto).toContain("Ninguna todavía.");
  });

  it("shows a failed request's text", async () => {
    conjuntoHuds.value = { ...inicial, popupAuto: true };
    respuestas.informe = [];
    respuestas.listaManos = Promise.reject(new Error("filtro no valido"));
    (respuestas.listaManos as Promise<unknown>).catch(() => undefined);
    const [celda] = await dibujar([celdaStat("vpip")]);
    await pasar(celda, "pointerenter");
    await avanzar(450);
    await avanzar(0);
    expect(popup()!.querySelector("[role=alert]")!.textContent).toBe("No se ha podido cargar: filtro no valido");
  });

  it("with popupAuto off only the tooltip shows", async () => {
    conjuntoHuds.value = { ...inicial, popupAuto: false };
    const [celda] = await dibujar([celdaStat("vpip")]);
    expect(celda.title).toContain("Muestra: 30 de 100");
    await pasar(celda, "pointerenter");
    await avanzar(2000);
    expect(popup()).toBeNull();
    expect(llamadas).toEqual([]);
  });

  it("closes 200 ms after the pointer leaves the cell", async () => {
    conjuntoHuds.value = { ...inicial, popupAuto: true };
    respuestas.informe = [[filaInforme({})], [filaInforme({})]];
    const [celda] = await dibujar([celdaStat("vpip")]);
    await pasar(celda, "pointerenter");
    await avanzar(450);
    expect(popup()).not.toBeNull();
    await pasar(celda, "pointerleave");
    await avanzar(199);
    expect(popup()).not.toBeNull();
    await avanzar(1);
    expect(popup()).toBeNull();
  });
});

function configConPopup(popup: Disposicion): ConfigHud {
  const c = plantillaHud("basico");
  return { ...c, disposiciones: [...c.disposiciones, popup] };
}

describe("the popup layout", () => {
  const soloHeroe: Bloque = {
    ...nuevoBloque(),
    id: "ph",
    nombre: "Solo yo",
    filas: [[celdaTexto("H")]],
    condiciones: { ...nuevoBloque().condiciones, quien: "heroe" },
  };
  const paraTodos: Bloque = { ...nuevoBloque(), id: "pt", nombre: "Todos", filas: [[{ ...celdaVacia(), tipo: "manos" }, celdaStat("vpip")]] };
  const conCelda = (bloques: Bloque[]) => {
    const disposicion: Disposicion = { id: "pop1", nombre: "Más datos", mesa: "popup", bloques };
    const ctx = contexto({}, { popups: { config: configConPopup(disposicion), filtro: null, modo: "torneo" } });
    return { ctx, celda: { ...celdaStat("vpip"), popup: "pop1" } };
  };
  const dialogo = () => document.body.querySelector<HTMLElement>(".popup-disposicion-hud");

  test.each([
    ["blocks all for the hero: the empty notice for an opponent", [soloHeroe], async () => ({ codigos: ["vpip"], fila }), "Este popup no tiene bloques que se vean con este jugador."],
    ["no row: no hands", [paraTodos], async () => ({ codigos: ["vpip"], fila: undefined }), "No hay manos con este filtro."],
    ["a failure: its text", [paraTodos], async () => Promise.reject(new Error("sin base")), "No se ha podido cargar: sin base"],
    ["its own numbers", [soloHeroe, paraTodos], async () => ({ codigos: ["vpip"], fila: { ...fila, manos: 1234, contadores: [[1, 4]] } }), "1,2k25"],
  ])("%s", async (_, bloques, responder, esperado) => {
    respuestas.popup = responder;
    const { ctx, celda } = conCelda(bloques);
    const [td] = await dibujar([celda], ctx);
    await act(() => td.click());
    await hastaQue(() => expect(dialogo()?.textContent).not.toBe("Cargando la mano…"));
    expect(dialogo()!.getAttribute("aria-label")).toBe("Más datos");
    expect(dialogo()!.textContent).toBe(esperado);
    const [args] = llamadas.filter((l) => l.comando === "datosPopupHud").map((l) => l.args);
    expect([args[0], (args[2] as Disposicion).id, args[3], args[4]]).toEqual([kInyeccion, "pop1", null, "torneo"]);
  });

  it("asks once while its host redraws with a context built afresh, and again when the filter changes", async () => {
    respuestas.popup = async () => ({ codigos: ["vpip"], fila });
    const { ctx, celda } = conCelda([paraTodos]);
    const [td] = await dibujar([celda], ctx);
    await act(() => td.click());
    await hastaQue(() => expect(dialogo()!.querySelector("table")).not.toBeNull());
    const copia = (filtro: FiltroHudDto | null): ContextoHud => ({
      ...ctx,
      mesa: { ...ctx.mesa!, popups: { ...ctx.mesa!.popups!, filtro } },
    });
    await dibujar([celda], copia(null));
    await dibujar([celda], copia(null));
    await hastaQue(() => expect(dialogo()!.querySelector("table")).not.toBeNull());
    expect(llamadas.filter((l) => l.comando === "datosPopupHud")).toHaveLength(1);
    await dibujar([celda], copia({ jugadoresMesa: [6], desdeUtc: null, ultimas: null, stackMin: null, stackMax: null }));
    await hastaQue(() => expect(llamadas.filter((l) => l.comando === "datosPopupHud")).toHaveLength(2));
  });

  it("closes on a second click, on Escape and on a press outside, and nothing opens from inside it", async () => {
    respuestas.popup = async () => ({ codigos: ["vpip"], fila });
    conjuntoHuds.value = { ...inicial, popupAuto: true };
    const { ctx, celda } = conCelda([paraTodos]);
    const [td] = await dibujar([celda], ctx);
    await act(() => td.click());
    expect(dialogo()).not.toBeNull();
    await act(() => td.click());
    expect(dialogo()).toBeNull();
    await act(() => td.click());
    await hastaQue(() => expect(dialogo()!.querySelector("table")).not.toBeNull());
    // The popup's own vpip cell has no popup context, so it keeps its tooltip.
    expect(dialogo()!.querySelectorAll("td")[1].title).toContain("VPIP");
    // The Escape that closes it is taken: the window around (a replayer's) must not close with it.
    const escape = new KeyboardEvent("keydown", { key: "Escape", cancelable: true });
    await act(() => void document.dispatchEvent(escape));
    expect(dialogo()).toBeNull();
    expect(escape.defaultPrevented).toBe(true);
    await act(() => td.click());
    expect(dialogo()).not.toBeNull();
    await act(() => void document.body.dispatchEvent(new PointerEvent("pointerdown", { bubbles: true })));
    expect(dialogo()).toBeNull();
  });
});

// The list as another window would leave it in the store.
function ponerNotasRapidas(textos: string[]) {
  (notasRapidas().lista as { value: readonly string[] }).value = textos;
}

describe("notes and quick notes", () => {
  const menu = () => document.body.querySelector<HTMLElement>("[role=menu]");
  const lista = () => document.body.querySelector<HTMLElement>(".lista-hud[role=tooltip]");

  it("lists the player's notes as text while the pointer is on his notes cell", async () => {
    cuentasNotas.cuentas.value = new Map([[kInyeccion, 2]]);
    let responder: (v: unknown) => void = () => undefined;
    respuestas.listarNotas = () => new Promise((r) => (responder = r));
    const [td] = await dibujar([{ ...celdaVacia(), tipo: "notaJugador" }]);
    await pasar(td, "pointerenter");
    expect(lista()!.textContent).toBe(`Notas de ${kInyeccion}…`);
    await act(async () => responder([{ texto: kInyeccion }, { texto: "limpea mucho" }]));
    await hastaQue(() =>
      expect([...lista()!.querySelectorAll("li")].map((l) => l.textContent)).toEqual([kInyeccion, "limpea mucho"]),
    );
    expect(lista()!.querySelector("img")).toBeNull();
    await pasar(td, "pointerleave");
    expect(lista()).toBeNull();
  });

  it("closes the notes list when it cannot be read", async () => {
    cuentasNotas.cuentas.value = new Map([[kInyeccion, 1]]);
    respuestas.listarNotas = () => Promise.reject(new Error("x"));
    const [td] = await dibujar([{ ...celdaVacia(), tipo: "notaJugador" }]);
    await pasar(td, "pointerenter");
    await hastaQue(() => expect(lista()).toBeNull());
  });

  it("focuses the first quick note, cycles with the arrows, saves one and closes; Escape closes", async () => {
    ponerNotasRapidas(["Fish", "Reg duro", "Tilt"]);
    const [td] = await dibujar([{ ...celdaVacia(), tipo: "notaRapida" }]);
    await act(() => td.click());
    expect(menu()!.getAttribute("aria-label")).toBe(`Nota rápida para ${kInyeccion}`);
    const foco = () => (document.activeElement as HTMLElement).textContent;
    expect(foco()).toBe("Fish");
    const tecla = (key: string) => act(() => void document.activeElement!.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true })));
    await tecla("ArrowUp");
    expect(foco()).toBe("Tilt");
    await tecla("ArrowDown");
    await tecla("ArrowDown");
    expect(foco()).toBe("Reg duro");
    await act(async () => (document.activeElement as HTMLElement).click());
    await hastaQue(() => expect(menu()).toBeNull());
    expect(llamadas.find((l) => l.comando === "guardarNota")!.args).toEqual([null, kInyeccion, "Reg duro", null, "pokerstars:9"]);
    await act(() => td.click());
    expect(menu()).not.toBeNull();
    await act(() => void document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape" })));
    expect(menu()).toBeNull();
  });

  it("keeps the menu open with the save error, and says how to create quick notes when there are none", async () => {
    ponerNotasRapidas(["Fish"]);
    respuestas.guardarNota = () => Promise.reject(new Error("nota no valida"));
    const [td] = await dibujar([{ ...celdaVacia(), tipo: "notaRapida" }]);
    await act(() => td.click());
    await act(async () => menu()!.querySelector("button")!.click());
    await hastaQue(() => expect(menu()!.querySelector("[role=alert]")).not.toBeNull());
    expect(menu()!.querySelector("[role=alert]")!.textContent).toBe("No se ha podido guardar: nota no valida");
    await act(() => td.click());
    expect(menu()).toBeNull();
    ponerNotasRapidas([]);
    await act(() => td.click());
    expect(menu()!.textContent).toBe("No hay notas rápidas: créalas en Configuración > Jugadores.");
  });
});
