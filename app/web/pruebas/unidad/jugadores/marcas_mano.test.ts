import { h, render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, describe, expect, it, vi } from "vitest";

const llamadas: { handKey: unknown; etiquetas: unknown; responder: (ok: boolean) => void }[] = [];

vi.mock("../../../src/nucleo/api", () => ({
  api: {
    listarEtiquetas: async () => [
      { id: 1, nombre: "Error", color: "#e8574f", manos: 0 },
      { id: 2, nombre: "Revisar", color: "#e8b84f", manos: 1 },
      { id: 3, nombre: "Farol", color: "#3fb37f", manos: 0 },
    ],
    listarTiposMarcador: async () => [],
    etiquetarMano: (handKey: unknown, etiquetas: unknown) =>
      new Promise<null>((ok, mal) =>
        llamadas.push({ handKey, etiquetas, responder: (bien) => (bien ? ok(null) : mal("etiqueta no valida")) }),
      ),
  },
}));

const { MarcasMano } = await import("../../../src/jugadores/marcas/marcas_mano");

const raiz = document.createElement("div");
document.body.append(raiz);

afterEach(() => {
  render(null, raiz);
  llamadas.length = 0;
});

const esperar = () => act(() => new Promise((r) => setTimeout(r, 0)));

async function abrirMenu(cambios: number[][]) {
  await act(() => render(h(MarcasMano, { handKey: "pokerstars:1", ids: [2], oncambio: (ids) => cambios.push(ids) }), raiz));
  await esperar();
  await act(() => (raiz.querySelector('button[aria-label="Marcar"]') as HTMLButtonElement).click());
  return (nombre: string) =>
    [...raiz.querySelectorAll("label")].find((l) => l.textContent === nombre)!.querySelector("input")!;
}

describe("the hand's tag control", () => {
  it("sends a second toggle only after the first one's answer, from the list that answer left", async () => {
    const cambios: number[][] = [];
    const casilla = await abrirMenu(cambios);
    await act(() => casilla("Error").click());
    await act(() => casilla("Farol").click());
    await esperar();
    expect(llamadas.map((l) => l.etiquetas)).toEqual([[1, 2]]);
    await act(() => llamadas[0].responder(true));
    await esperar();
    expect(llamadas.map((l) => l.etiquetas)).toEqual([[1, 2], [1, 2, 3]]);
    await act(() => llamadas[1].responder(true));
    await esperar();
    expect(cambios).toEqual([[1, 2], [1, 2, 3]]);
    expect(raiz.querySelector('[role="img"]')?.getAttribute("aria-label")).toBe("Error, Revisar, Farol");
  });

  it("shows a refusal beside the control and keeps the hand's tags", async () => {
    const cambios: number[][] = [];
    const casilla = await abrirMenu(cambios);
    await act(() => casilla("Revisar").click());
    await esperar();
    expect(llamadas[0].etiquetas).toEqual([]);
    await act(() => llamadas[0].responder(false));
    await esperar();
    expect(raiz.querySelector('[role="alert"]')?.textContent).toBe("etiqueta no valida");
    expect(cambios).toEqual([]);
    expect(casilla("Revisar").checked).toBe(true);
  });
});
