import { h, render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { hasta } from "../esperar";

// The back end as an overlay window sees it: its table, the catalogue, the zones it is told; the live-table
// event sent by the test; the HUD numbers answered when the test says so.
const back = vi.hoisted(() => ({
  mesa: null as unknown,
  zonas: [] as unknown[],
  oyentes: new Map<string, (e: { payload: unknown }) => void>(),
  quitados: [] as string[],
  pedidos: [] as { jugadores: readonly string[]; resolver: (d: unknown) => void; rechazar: (e: unknown) => void }[],
}));

vi.mock("../../../src/nucleo/api", () => ({
  api: {
    estadisticas: async () => [{ codigo: "vpip", nombre: "VPIP" }],
    mesaHudVivo: async () => back.mesa,
    zonasHudVivo: async (zonas: unknown) => void back.zonas.push(zonas),
    contarNotas: async () => [],
    listarTiposMarcador: async () => [],
  },
}));
vi.mock("../../../src/nucleo/puente", async (original) => ({
  ...(await original<object>()),
  escuchar: async (evento: string, manejador: (e: { payload: unknown }) => void) => {
    back.oyentes.set(evento, manejador);
    return () => back.quitados.push(evento);
  },
}));
vi.mock("../../../src/hud/datos_pagina", () => ({
  datosHud: (jugadores: readonly string[]) =>
    new Promise((resolver, rechazar) => back.pedidos.push({ jugadores, resolver, rechazar })),
}));

const { VistaHudVivo } = await import("../../../src/hud/vivo/vista_hud_vivo");
const { conjuntoHuds, guardarConjuntoHuds } = await import("../../../src/hud/conjunto");
type Ruta = import("../../../src/nucleo/ruta").Ruta;

const raiz = document.createElement("div");
document.body.append(raiz);

const sentado = (jugador: string, asiento: number, esHeroe = false) => ({ jugador, asiento, esHeroe, stackBb: 50, posicion: null });
const mano = (handKey: string) => ({
  sala: "pokerstars",
  mesa: "Alpha II",
  ultima: { handKey, modo: "cash", maxJugadores: 6, sentados: [sentado("Heroe", 4, true), sentado("Rival", 5), sentado("Nuevo", 1)] },
});
const fila = (jugador: string, manos: number, vpip: number) => ({
  jugador,
  manos,
  netoBb: 0,
  agresivasPost: 0,
  callsPost: 0,
  netoSd: null,
  netoNosd: null,
  contadores: [[vpip, 100]],
});
const datos = (...filas: ReturnType<typeof fila>[]) => ({ codigos: ["vpip"], datos: new Map(filas.map((f) => [f.jugador, f])) });

const asientos = () =>
  [...raiz.querySelectorAll<HTMLElement>(".hud-vivo-asiento")].map((a) => ({
    sitio: [a.style.left, a.style.top],
    texto: a.textContent,
  }));

// Settles the answer of fetch i and lets the view draw it.
async function responder(i: number, respuesta: unknown, fallo = false) {
  await act(async () => {
    if (fallo) back.pedidos[i].rechazar(respuesta);
    else back.pedidos[i].resolver(respuesta);
    await Promise.resolve();
  });
}

async function montar() {
  await act(() => render(h(VistaHudVivo, { ruta: {} as Ruta }), raiz));
  await act(async () => {});
}

beforeEach(() => {
  localStorage.clear();
  back.mesa = mano("h1");
  back.zonas.length = 0;
  back.oyentes.clear();
  back.quitados.length = 0;
  back.pedidos.length = 0;
  // One layout of one block showing the nick and vpip, with no sample minimum.
  const config = structuredClone(conjuntoHuds.value.huds[0].config);
  const [bloque] = config.disposiciones[0].bloques;
  config.disposiciones[0].bloques = [{ ...bloque, minMuestra: 0, filas: [bloque.filas[0], [bloque.filas[1][0]]] }];
  guardarConjuntoHuds({ ...conjuntoHuds.value, huds: [{ ...conjuntoHuds.value.huds[0], config }] });
});

afterEach(async () => {
  await act(() => render(null, raiz));
});

describe("the live HUD overlay", () => {
  it("puts each seated player with enough hands around the ellipse, the hero at the bottom centre", async () => {
    guardarConjuntoHuds({
      ...conjuntoHuds.value,
      opciones: { ...conjuntoHuds.value.opciones, cash: { ...conjuntoHuds.value.opciones.cash, filtros: { ...conjuntoHuds.value.opciones.cash.filtros, manosMin: 10 } } },
    });
    await montar();
    expect(back.pedidos.map((p) => p.jugadores)).toEqual([["Heroe", "Rival", "Nuevo"]]);
    await responder(0, datos(fila("Heroe", 500, 25), fila("Rival", 40, 60), fila("Nuevo", 9, 10)));
    const dibujados = asientos();
    expect(dibujados.map((a) => a.texto)).toEqual(["Heroe25", "Rival60"]);
    expect(dibujados[0].sitio).toEqual(["50%", "88%"]);
    expect(parseFloat(dibujados[1].sitio[0])).toBeLessThan(50);
  });

  it("drops the answer for a hand the table no longer shows, and keeps the data when a fetch fails", async () => {
    const errores = vi.spyOn(console, "error").mockImplementation(() => {});
    await montar();
    await act(() => back.oyentes.get("hud-vivo-mesa")?.({ payload: mano("h2") }));
    expect(back.pedidos).toHaveLength(2);
    await responder(1, datos(fila("Heroe", 500, 31)));
    await responder(0, datos(fila("Heroe", 500, 99)));
    expect(asientos().map((a) => a.texto)).toEqual(["Heroe31"]);

    await act(() => back.oyentes.get("hud-vivo-mesa")?.({ payload: mano("h3") }));
    await responder(2, "no disponible", true);
    expect(asientos().map((a) => a.texto)).toEqual(["Heroe31"]);
    expect(errores.mock.calls.some((c) => String(c[0]).includes("hud en vivo"))).toBe(true);
    errores.mockRestore();
  });

  it("hides the HUD at this table from the bar's menu, and stops listening when closed", async () => {
    await montar();
    await responder(0, datos(fila("Heroe", 500, 25)));
    expect(asientos()).toHaveLength(1);
    const boton = [...raiz.querySelectorAll("button")].find((b) => b.getAttribute("aria-haspopup") === "menu") as HTMLButtonElement;
    await act(() => boton.click());
    const ocultar = [...raiz.querySelectorAll("[role=menuitem]")].find((b) => b.textContent === "Ocultar el HUD en esta mesa");
    await act(() => (ocultar as HTMLButtonElement).click());
    expect(asientos()).toHaveLength(0);
    expect(raiz.querySelector("[role=menu]")).toBeNull();
    expect(boton.classList.contains("apagado")).toBe(true);

    await act(() => render(null, raiz));
    await act(async () => {});
    expect(back.quitados).toEqual(["hud-vivo-mesa"]);
  });

  it("reports a popup drawn on the page's body with the blocks, and the whole window while the menu is open", async () => {
    await montar();
    const popup = document.createElement("div");
    popup.className = "flotante-hud";
    popup.getBoundingClientRect = () => ({ left: 100.5, top: 50, width: 200, height: 80 }) as DOMRect;
    document.body.append(popup);
    try {
      await hasta(() => expect(back.zonas.at(-1)).toEqual([{ x: 100, y: 50, ancho: 200, alto: 80 }]));
      const boton = [...raiz.querySelectorAll("button")].find((b) => b.getAttribute("aria-haspopup") === "menu") as HTMLButtonElement;
      await act(() => boton.click());
      await hasta(() => expect(back.zonas.at(-1)).toEqual([{ x: 0, y: 0, ancho: innerWidth, alto: innerHeight }]));
    } finally {
      popup.remove();
    }
  });
});
