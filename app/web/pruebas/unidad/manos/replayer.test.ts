import { readFileSync } from "node:fs";
import { join } from "node:path";

import { h, render } from "preact";
import { act } from "preact/test-utils";
import { describe, expect, it, test, vi } from "vitest";

// The plates' marker menus and notes buttons ask the back end for nothing these cases read.
vi.mock("../../../src/nucleo/api", () => ({ api: new Proxy({}, { get: () => async () => [] }) }));

import { TalvexFormato } from "../../../src/intercambio/formato-talvex";
import { type DetalleMano, leerDetalle } from "../../../src/manos/detalle/modelo";
import { abrirManoEnCalc, enviarManoANote, type SalidaReplayer } from "../../../src/manos/replayer/compartir";
import { MesaReplayer } from "../../../src/manos/replayer/mesa_replayer";
import { formatoImporteUnidad } from "../../../src/textos";
import {
  anguloAsiento,
  cartasBoard,
  entradasRegistro,
  estadoMesa,
  fichasApuesta,
  indiceAbajo,
  pasoInicial,
  pasosDesdeAbajo,
  puntoElipse,
} from "../../../src/manos/replayer/modelo";

// Recorded from the program's `detalle_mano` for a 0.50/1 cash hand: Villano and the big blind post, Heroe
// raises to 3, Villano calls, the big blind folds; on the flop Villano bets 4 and Heroe folds. Pot 7.
const kMano = leerDetalle(
  JSON.parse(readFileSync(join(import.meta.dirname, "datos", "detalle_mano_replayer.json"), "utf8")),
) as DetalleMano;
const kNick = '<img src=x onerror="window.__x=1">';

const apuestas = (paso: number) =>
  Object.fromEntries([...estadoMesa(kMano.acciones, paso).jugadores].map(([nombre, j]) => [nombre, j.apuesta]));

describe("estadoMesa", () => {
  it("opens after the blinds, with both blinds in front of their players and nothing in the pot", () => {
    expect(kMano.acciones).toHaveLength(7);
    expect(pasoInicial(kMano.acciones)).toBe(2);
    const e = estadoMesa(kMano.acciones, 2);
    expect(apuestas(2)).toEqual({ Villano: 50, [kNick]: 100 });
    expect(e.bote).toBe(0);
    expect(e.calle).toBe("preflop");
    // Blinds are posted, not shown as the plates' last action.
    expect(e.jugadores.get("Villano")?.accion).toBeNull();
  });

  test.each([
    // paso, street, bets in front, collected pot
    [5, "preflop", { Heroe: 300, Villano: 300, [kNick]: 100 }, 0],
    [6, "flop", { Heroe: 0, Villano: 400, [kNick]: 0 }, 700],
    [7, "flop", { Heroe: 0, Villano: 400, [kNick]: 0 }, 700],
  ])("after %i actions: %s, bets %o, pot %i without the bets", (paso, calle, enFrente, bote) => {
    const e = estadoMesa(kMano.acciones, paso);
    expect(e.calle).toBe(calle);
    expect(apuestas(paso)).toEqual(enFrente);
    expect(e.bote).toBe(bote);
  });

  it("steps back across the flop to the preflop bets, and rebuilds the same table going forward again", () => {
    expect(apuestas(6)).toEqual({ Heroe: 0, Villano: 400, [kNick]: 0 });
    expect(apuestas(5)).toEqual({ Heroe: 300, Villano: 300, [kNick]: 100 });
    expect(estadoMesa(kMano.acciones, 6)).toEqual(estadoMesa(kMano.acciones.slice(0, 6), 99));
  });

  it("keeps a fold on the plate over a new street and clears the other actions; marks who folded", () => {
    const e = estadoMesa(kMano.acciones, 6);
    expect(e.jugadores.get(kNick)?.accion?.tipo).toBe("fold");
    expect(e.jugadores.get(kNick)?.tirado).toBe(true);
    expect(e.jugadores.get("Heroe")?.accion).toBeNull();
    expect(e.jugadores.get("Villano")?.accion?.tipo).toBe("bet");
    expect(e.ultima?.jugador).toBe("Villano");
    expect(e.jugadores.get("Heroe")?.puesto).toBe(300);
  });

  it("ends with the hand's own pot, which is not the sum of what was put in (the flop bet came back)", () => {
    const fin = estadoMesa(kMano.acciones, kMano.acciones.length);
    expect(kMano.bote).toBe(700);
    expect(fin.bote + [...fin.jugadores.values()].reduce((s, j) => s + j.apuesta, 0)).toBe(1100);
  });

  it("puts antes straight in the pot, and a hand of only forced bets opens at its end", () => {
    const antes = [
      { calle: "preflop", jugador: "A", tipo: "ante", importe: 10, totalCalle: 0, allIn: false },
      { calle: "preflop", jugador: "B", tipo: "ante", importe: 10, totalCalle: 0, allIn: false },
      { calle: "preflop", jugador: "A", tipo: "sb", importe: 50, totalCalle: 50, allIn: false },
      { calle: "preflop", jugador: "B", tipo: "bb", importe: 100, totalCalle: 100, allIn: true },
    ];
    const e = estadoMesa(antes, pasoInicial(antes));
    expect(pasoInicial(antes)).toBe(4);
    expect(e.bote).toBe(20);
    expect(e.jugadores.get("A")).toMatchObject({ puesto: 60, apuesta: 50 });
    expect(e.jugadores.get("B")?.allIn).toBe(true);
  });
});

test.each([
  // bet, big blind, chips
  [0, 100, 1],
  [100, 100, 2],
  [300, 100, 3],
  [700, 100, 4],
  [10000, 100, 6],
  [3, 0, 3],
])("a bet of %i with big blind %i is a stack of %i chips", (apuesta, bb, k) => {
  expect(fichasApuesta(apuesta, bb)).toBe(k);
});

describe("seats", () => {
  it("puts the bottom player at the bottom centre and the others clockwise in seat order", () => {
    const cerca = (a: number, b: number) => expect(a).toBeCloseTo(b, 9);
    // Six seats, the subject at index 2.
    cerca(anguloAsiento(2, 2, 6), Math.PI / 2);
    cerca(anguloAsiento(3, 2, 6), Math.PI / 2 + Math.PI / 3);
    cerca(anguloAsiento(1, 2, 6), Math.PI / 2 + (5 * Math.PI) / 3);
    const abajo = puntoElipse(anguloAsiento(2, 2, 6), 1);
    cerca(abajo.left, 50);
    cerca(abajo.top, 100);
    const siguiente = puntoElipse(anguloAsiento(3, 2, 6), 1);
    expect(siguiente.left).toBeLessThan(50);
    expect(siguiente.top).toBeGreaterThan(50);
    cerca(puntoElipse(Math.PI, 0.56).left, 22);
  });

  test.each([
    ["Villano", 1],
    ["Nadie", 0],
    [null, 0],
  ])("subject %s sits at index %i", (sujeto, h) => {
    expect(indiceAbajo(["Heroe", "Villano", "Otro"], sujeto)).toBe(h);
  });

  it("counts seats from the bottom one for the HUD's seat keys", () => {
    expect([0, 1, 2, 3, 4, 5].map((i) => pasosDesdeAbajo(i, 4, 6))).toEqual([2, 3, 4, 5, 0, 1]);
  });
});

it("shows the board of the current street, and all of it once the hand is over", () => {
  expect(cartasBoard("Qs7d2cJh3s", "preflop", false)).toEqual([]);
  expect(cartasBoard("Qs7d2cJh3s", "flop", false)).toEqual(["Qs", "7d", "2c"]);
  expect(cartasBoard("Qs7d2cJh3s", "turn", false)).toEqual(["Qs", "7d", "2c", "Jh"]);
  expect(cartasBoard("Qs7d2cJh3s", "flop", true)).toHaveLength(5);
});

it("heads each street's actions in the log, entry k being action k", () => {
  const entradas = entradasRegistro(kMano.acciones);
  expect(entradas.map((e) => (e.tipo === "calle" ? e.calle : e.indice))).toEqual(["preflop", 0, 1, 2, 3, 4, "flop", 5, 6]);
});

describe("sharing from the replayer", () => {
  const nombres = Object.fromEntries(kMano.jugadores.map((j) => [j.nombre, j.nombre]));
  // Villano's cards known too, as after a showdown.
  const conCartas: DetalleMano = {
    ...kMano,
    jugadores: kMano.jugadores.map((j) => (j.nombre === "Villano" ? { ...j, cartas: "TcTd" } : j)),
  };

  function salida(enviar: unknown, copia: "bien" | "mal" = "bien") {
    const hecho = { enviados: [] as string[], copiados: [] as string[], calc: [] as string[] };
    const s: SalidaReplayer = {
      enviar: async (codigo) => (hecho.enviados.push(codigo), enviar),
      copiar: async (texto) => {
        if (copia === "mal") throw new Error("sin portapapeles");
        hecho.copiados.push(texto);
      },
      abrirCalc: async (codigo) => void hecho.calc.push(codigo),
    };
    return { s, hecho };
  }

  test.each([
    [true, "bien", "Mano enviada a Talvex Cuaderno: confírmala allí.", 0],
    [false, "bien", "Talvex Cuaderno no está instalado en este equipo: se ha copiado la mano para pegarla en una nota.", 1],
    [false, "mal", "No se ha podido preparar la mano para Talvex Cuaderno.", 0],
  ] as const)("the notes application answering %s, clipboard %s: %s", async (respuesta, copia, aviso, copias) => {
    const { s, hecho } = salida(respuesta, copia);
    expect(await enviarManoANote(kMano, nombres, "Heroe", s)).toBe(aviso);
    expect(hecho.enviados).toHaveLength(1);
    expect(hecho.copiados).toHaveLength(copias);
    if (copias) expect(hecho.copiados[0]).toMatch(/^```talvex-mano\n/);
  });

  it("opens the calculator with the subject's cards, the board shown and only the rivals still in", async () => {
    const { s, hecho } = salida(true);
    const paquete = (codigo: string) => TalvexFormato.decodificar(codigo) as { jugadores: unknown[]; board: string[] };
    // On the flop after Villano's bet: the big blind folded, Villano is still in.
    expect(await abrirManoEnCalc(conCartas, "Heroe", estadoMesa(conCartas.acciones, 6), ["Qs", "7d", "2c"], s)).toBe(
      "Mano abierta en Talvex Balanza.",
    );
    expect(paquete(hecho.calc[0])).toMatchObject({ jugadores: [{ mano: ["Ah", "Kd"] }, { mano: ["Tc", "Td"] }], board: ["Qs", "7d", "2c"] });
    // Villano has no known cards in the stored hand: the other seat is left open.
    await abrirManoEnCalc(kMano, "Heroe", estadoMesa(kMano.acciones, 2), [], s);
    expect(paquete(hecho.calc[1])).toMatchObject({ jugadores: [{ mano: ["Ah", "Kd"] }, null], board: [] });
    expect(await abrirManoEnCalc(kMano, "Villano", estadoMesa(kMano.acciones, 2), [], s)).toBe(
      "No se conocen las cartas de este jugador: no se puede abrir en la calculadora.",
    );
    expect(hecho.calc).toHaveLength(2);
  });
});

it("eases the pot towards the collected bets without drawing the seats and their HUD again at every frame", async () => {
  vi.useFakeTimers({ toFake: ["requestAnimationFrame", "cancelAnimationFrame", "performance"] });
  const raiz = document.createElement("div");
  document.body.append(raiz);
  const hud = vi.fn(() => null);
  const mesa = (paso: number) =>
    h(MesaReplayer, {
      mano: kMano,
      estado: estadoMesa(kMano.acciones, paso),
      terminada: false,
      sujeto: "Heroe",
      nombre: (j) => j.nombre,
      forma: { unidad: "fichas", ciegaGrande: kMano.ciegaGrande, alternar: () => {} },
      onperfil: () => {},
      onmarcador: () => {},
      hud,
    });
  try {
    await act(() => render(mesa(5), raiz));
    const bote = () => raiz.querySelector(".bote-mesa")?.textContent;
    expect(bote()).toBe("Bote: 0");
    // The flop's first action sweeps the preflop bets into the pot.
    await act(() => render(mesa(6), raiz));
    const dibujadas = hud.mock.calls.length;
    await act(() => void vi.advanceTimersByTime(1000));
    expect(bote()).toBe(`Bote: ${formatoImporteUnidad(estadoMesa(kMano.acciones, 6).bote, kMano.ciegaGrande, "fichas", false)}`);
    expect(hud.mock.calls.length).toBe(dibujadas);
  } finally {
    // Unmounted inside act, so preact flushes its effects here and leaves no frame timer to outlive the file.
    await act(() => render(null, raiz));
    raiz.remove();
    vi.useRealTimers();
  }
});
