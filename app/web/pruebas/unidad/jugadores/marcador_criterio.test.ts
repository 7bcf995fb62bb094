import { h, render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

const pedidas: { comando: string; argumentos: unknown[] }[] = [];
let criterio: () => Promise<unknown> = async () => ({ manosMin: 100, vpipMax: 45, difMax: 12 });

vi.mock("../../../src/nucleo/api", () => {
  const anotar =
    (comando: string, respuesta: () => Promise<unknown> = async () => null) =>
    (...argumentos: unknown[]) => {
      pedidas.push({ comando, argumentos });
      return respuesta();
    };
  return {
    api: {
      listarTiposMarcador: anotar("listar_tipos_marcador", async () => [
        { codigo: "reg", nombre: null, color: "#4f8fe8", regular: true, jugadores: 3 },
        { codigo: "p1", nombre: "Tiburón", color: "#a46be0", regular: false, jugadores: 0 },
      ]),
      marcarJugador: anotar("marcar_jugador"),
      criterioRegular: () => criterio(),
      guardarCriterioRegular: anotar("guardar_criterio_regular"),
    },
  };
});

const { MenuMarcador } = await import("../../../src/jugadores/marcas/menu_marcador");
const { CriterioRegular } = await import("../../../src/jugadores/marcas/criterio_regular");

const raiz = document.createElement("div");
document.body.append(raiz);
const esperar = () => act(() => new Promise((r) => setTimeout(r, 0)));

beforeEach(() => {
  pedidas.length = 0;
});
afterEach(() => render(null, raiz));

describe("the marker menu", () => {
  it("shows the automatic type on a hollow dot, and marks the player with the chosen type", async () => {
    const cambios: (string | null)[] = [];
    await act(() =>
      render(h(MenuMarcador, { jugador: "villano", marcador: null, tipo: "reg", oncambio: (c) => cambios.push(c) }), raiz),
    );
    await esperar();
    const punto = raiz.querySelector("button.punto-marcador") as HTMLButtonElement;
    expect(punto.textContent).toBe("R");
    expect(punto.title).toBe("Regular · automático (Configuración)");
    expect(punto.getAttribute("aria-label")).toBe("Marcador de villano: Regular · automático (Configuración)");
    await act(() => punto.click());
    const opciones = [...raiz.querySelectorAll('[role="menu"] button')] as HTMLButtonElement[];
    expect(opciones.map((b) => b.textContent)).toEqual(["RegularRegular", "TiburónFish", "Quitar marcador"]);
    expect(opciones[2].disabled).toBe(true);
    await act(() => opciones[1].click());
    await esperar();
    expect(raiz.querySelector('[role="menu"]')).toBeNull();
    expect(pedidas.find((p) => p.comando === "marcar_jugador")?.argumentos).toEqual(["villano", "p1"]);
    expect(cambios).toEqual(["p1"]);
    expect((raiz.querySelector("button.punto-marcador") as HTMLButtonElement).title).toBe("Tiburón");
  });
});

describe("the regular-player criterion", () => {
  it("keeps its boxes disabled when the stored criterion cannot be read", async () => {
    criterio = async () => {
      throw "la base de datos no esta disponible";
    };
    await act(() => render(h(CriterioRegular, {}), raiz));
    await esperar();
    const cajas = [...raiz.querySelectorAll("input")] as HTMLInputElement[];
    expect(cajas).toHaveLength(3);
    expect(cajas.every((c) => c.disabled)).toBe(true);
    expect(raiz.querySelector('[role="alert"]')?.textContent).toBe("la base de datos no esta disponible");
  });

  it("sends the whole criterion with the changed value limited", async () => {
    criterio = async () => ({ manosMin: 250, vpipMax: 40, difMax: 10 });
    await act(() => render(h(CriterioRegular, {}), raiz));
    await esperar();
    const vpip = raiz.querySelector("#criterio-vpipMax") as HTMLInputElement;
    expect(vpip.disabled).toBe(false);
    expect(vpip.value).toBe("40");
    vpip.value = "120";
    await act(() => void vpip.dispatchEvent(new Event("change")));
    await esperar();
    expect(pedidas.at(-1)).toEqual({
      comando: "guardar_criterio_regular",
      argumentos: [{ manosMin: 250, vpipMax: 100, difMax: 10 }],
    });
    expect((raiz.querySelector("#criterio-vpipMax") as HTMLInputElement).value).toBe("100");
    expect(raiz.querySelector('[role="status"]')?.textContent).toBe("Guardado");
  });
});
