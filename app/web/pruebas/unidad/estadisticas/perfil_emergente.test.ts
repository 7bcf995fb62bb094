import { h, render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, expect, test, vi } from "vitest";
import { hasta } from "../esperar";

const llamadas: unknown[][] = [];
const fallo = { texto: null as string | null };

vi.mock("../../../src/nucleo/api", () => ({
  api: {
    estadisticas: async () => [{ codigo: "vpip", nombre: "VPIP" }],
    abrirVentanaMano: async (...args: unknown[]) => {
      llamadas.push(args);
      if (fallo.texto !== null) throw new Error(fallo.texto);
      return null;
    },
  },
}));
// The profile and the statistic detail stand in as one figure and one hand of the detail's list.
vi.mock("../../../src/estadisticas/perfil_jugador", () => ({
  PerfilJugador: (p: { estadisticas: unknown[]; filtro: unknown; ondetalle: (e: unknown, f: unknown, fila: null) => void }) =>
    h("button", { type: "button", onClick: () => p.ondetalle(p.estadisticas[0], p.filtro, null) }, "VPIP"),
}));
vi.mock("../../../src/estadisticas/detalle_estadistica", () => ({
  DetalleEstadistica: (p: { onabrir: (k: string, j: string) => void; ondetalle: (k: string, j: string) => void }) =>
    h("div", null, [
      h("button", { type: "button", onClick: () => p.onabrir("pokerstars:1", "Villano") }, "Replayer"),
      h("button", { type: "button", onClick: () => p.ondetalle("pokerstars:1", "Villano") }, "Detalle"),
    ]),
}));

const { PerfilJugadorEmergente } = await import("../../../src/estadisticas/perfil_jugador_emergente");

const raiz = document.createElement("div");
document.body.append(raiz);

afterEach(() => {
  render(null, raiz);
  llamadas.length = 0;
  fallo.texto = null;
});

const boton = (texto: string) => [...raiz.querySelectorAll("button")].find((b) => b.textContent === texto)!;
const alerta = () => raiz.querySelector("[role=alert]")?.textContent ?? null;

test.each([
  ["Replayer", "replayer", null, null],
  ["Detalle", "detalle", null, null],
  ["Replayer", "replayer", "no hay ventana", "no hay ventana"],
  ["Detalle", "detalle", "no hay ventana", "no hay ventana"],
])("a hand of a figure's detail opens its %s window for the player, and a failure shows in the dialog", async (pulsado, tipo, error, alertado) => {
  fallo.texto = error;
  await act(() => render(h(PerfilJugadorEmergente, { jugador: "Villano", nombre: "Villano", esHeroe: false, oncerrar: () => {} }), raiz));
  await hasta(() => expect(boton("VPIP")).toBeDefined());
  await act(() => boton("VPIP").click());
  await act(async () => boton(pulsado).click());
  await hasta(() => expect(llamadas).toEqual([[tipo, "pokerstars:1", "Villano"]]));
  await act(async () => undefined);
  expect(alerta()).toBe(alertado);
});
