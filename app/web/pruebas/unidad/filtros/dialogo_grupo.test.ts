import { h, render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import type { GrupoJugadores } from "../../../src/filtros/grupos_jugadores";
import { gruposGuardados, plantillaGrupo } from "../../../src/filtros/grupos_jugadores";
import { guardadoFuera } from "./almacen";

const pedidos: { filtro: unknown; responder: (r: unknown, ok?: boolean) => void }[] = [];
vi.mock("../../../src/nucleo/api", () => ({
  api: {
    contarJugadores: (filtro: unknown) =>
      new Promise((ok, mal) => pedidos.push({ filtro, responder: (r, bien = true) => (bien ? ok(r) : mal(r)) })),
  },
}));

const { DialogoGrupoJugadores } = await import("../../../src/filtros/dialogo_grupo_jugadores");

const raiz = document.createElement("div");
document.body.append(raiz);
let aplicados: GrupoJugadores[];

beforeEach(() => {
  vi.useFakeTimers();
  pedidos.length = 0;
  aplicados = [];
  guardadoFuera("talvex-tracker.grupos.v1", undefined);
});
afterEach(() => {
  render(null, raiz);
  vi.useRealTimers();
});

const boton = (texto: string) => [...raiz.querySelectorAll("button")].find((b) => b.textContent === texto)!;
const nombre = () => raiz.querySelector<HTMLInputElement>('input[placeholder="Mi grupo"]')!;
async function montar(inicial: GrupoJugadores | null = null) {
  await act(() =>
    render(
      h(DialogoGrupoJugadores, {
        titulo: "Tipo de rival en la mano",
        inicial,
        estadisticas: [{ codigo: "vpip", nombre: "VPIP" }],
        onaplicar: (g: GrupoJugadores) => aplicados.push(g),
        oncerrar: () => undefined,
      }),
      raiz,
    ),
  );
}
async function pasar(ms: number) {
  await act(() => {
    vi.advanceTimersByTime(ms);
  });
}
async function responder(i: number, r: unknown, ok = true) {
  pedidos[i].responder(r, ok);
  await act(async () => {
    await Promise.resolve();
    await Promise.resolve();
  });
}
async function escribirNombre(texto: string) {
  await act(() => {
    nombre().value = texto;
    nombre().dispatchEvent(new Event("input", { bubbles: true }));
  });
}

describe("the player-group dialog", () => {
  it("counts 250 ms after the last change, keeps only the newest answer, and applies after hands", async () => {
    await montar();
    await pasar(100);
    await escribirNombre("Fish");
    await pasar(249);
    expect(pedidos).toHaveLength(0);
    await pasar(1);
    expect(pedidos).toHaveLength(1);
    expect(pedidos[0].filtro).toMatchObject({ grupo: { minManos: 1, excluirHeroes: true }, jugador: "" });
    await escribirNombre("  ");
    await responder(0, [9, 900]);
    expect(raiz.querySelector('[role="status"]')!.textContent).toBe("");
    await pasar(250);
    await responder(1, [0, 0]);
    expect(raiz.querySelector('[role="status"]')!.textContent).toBe("0 jugadores · 0 manos");
    expect(boton("Ver este grupo").disabled).toBe(true);
    await escribirNombre("");
    await pasar(250);
    await responder(2, [3, 1200]);
    await act(() => boton("Ver este grupo").click());
    expect(aplicados[0].nombre).toBe("Mi grupo");
  });

  it("shows a count error while the button follows the last good count", async () => {
    await montar(plantillaGrupo("regulares"));
    await pasar(250);
    await responder(0, [2, 50]);
    await escribirNombre("Regs");
    await pasar(250);
    await responder(1, "filtro: grupo de jugadores no valido", false);
    expect(raiz.querySelector('[role="status"]')!.textContent).toBe("filtro: grupo de jugadores no valido");
    expect(boton("Ver este grupo").disabled).toBe(false);
  });

  it("refuses a 31st group but still replaces a same-named one", async () => {
    guardadoFuera(
      "talvex-tracker.grupos.v1",
      Array.from({ length: 30 }, (_, i) => ({ ...plantillaGrupo("rivales"), nombre: `g${i}` })),
    );
    await montar();
    await escribirNombre("Nuevo");
    await act(() => boton("Guardar grupo").click());
    expect(raiz.textContent).toContain("No se ha podido guardar.");
    expect(gruposGuardados.leer().map((g) => g.nombre)).not.toContain("Nuevo");
    await escribirNombre("g0");
    await act(() => boton("Guardar grupo").click());
    expect(raiz.textContent).toContain("Guardado «g0».");
    expect(gruposGuardados.leer().map((g) => g.nombre).at(-1)).toBe("g0");
    await act(() => boton("Borrar guardado").click());
    await act(() => boton("¿Borrar?").click());
    expect(gruposGuardados.leer()).toHaveLength(29);
  });
});
