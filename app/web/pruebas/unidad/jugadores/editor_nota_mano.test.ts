import { h, render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

const guardados: [string, string][] = [];
let rechazo: string | null = null;
vi.mock("../../../src/nucleo/api", () => ({
  api: {
    guardarNotaMano: vi.fn(async (handKey: string, texto: string) => {
      if (rechazo !== null) throw rechazo;
      guardados.push([handKey, texto]);
      return null;
    }),
  },
}));

const { EditorNotaMano } = await import("../../../src/jugadores/notas/editor_nota_mano");
const { kAvisoNotaMano } = await import("../../../src/jugadores/notas/cuentas_notas");
const { notasManoPendientes } = await import("../../../src/jugadores/notas/estado_notas");

let raiz: HTMLElement;
const cambios: (string | null)[] = [];

function montar(handKey: string, nota: string | null) {
  act(() => {
    render(h(EditorNotaMano, { handKey, nota, siempreVisible: true, oncambio: (t) => void cambios.push(t) }), raiz);
  });
}

const caja = () => raiz.querySelector("textarea") as HTMLTextAreaElement;
const estado = () => raiz.querySelector('[role="status"]')?.textContent ?? "";

function escribir(texto: string) {
  act(() => {
    caja().value = texto;
    caja().dispatchEvent(new Event("input", { bubbles: true }));
  });
}

// The promise chain of a save, then the render it causes.
async function asentar() {
  for (let i = 0; i < 5; i++) await act(async () => {});
}

beforeEach(() => {
  vi.useFakeTimers();
  raiz = document.createElement("div");
  document.body.append(raiz);
  guardados.length = 0;
  cambios.length = 0;
  rechazo = null;
  localStorage.clear();
  notasManoPendientes.clear();
});

afterEach(() => {
  act(() => {
    render(null, raiz);
  });
  raiz.remove();
  vi.useRealTimers();
});

describe("the hand-note editor", () => {
  it("saves 800 ms after the last keystroke, trimmed, and tells the other windows", async () => {
    montar("k1", "vieja");
    escribir("nu");
    await act(async () => void vi.advanceTimersByTime(500));
    escribir("  nueva  ");
    await act(async () => void vi.advanceTimersByTime(799));
    expect(guardados).toEqual([]);
    await act(async () => void vi.advanceTimersByTime(1));
    await asentar();
    expect(guardados).toEqual([["k1", "nueva"]]);
    expect(estado()).toBe("Guardada");
    expect(cambios).toEqual(["nueva"]);
    expect(JSON.parse(localStorage.getItem(kAvisoNotaMano) ?? "null")).toMatchObject({ handKey: "k1", texto: "nueva" });
  });

  it("deletes the note when only spaces are left", async () => {
    montar("k1", "vieja");
    escribir("   ");
    await act(async () => void vi.advanceTimersByTime(800));
    await asentar();
    expect(guardados).toEqual([["k1", ""]]);
    expect(cambios).toEqual([null]);
  });

  it("shows a refused save and, after a failed background save, brings the text back with the error", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => undefined);
    montar("k1", "vieja");
    rechazo = "nota no valida";
    escribir("mia");
    await act(async () => void vi.advanceTimersByTime(800));
    await asentar();
    expect(estado()).toBe("nota no valida");
    montar("k2", null);
    await asentar();
    expect(caja().value).toBe("");
    montar("k1", "vieja");
    await asentar();
    expect(caja().value).toBe("mia");
    expect(estado()).toBe("nota no valida");
    expect(error).toHaveBeenCalled();
    error.mockRestore();
  });

  it("takes another window's note only without unsaved text", async () => {
    montar("k1", "vieja");
    const aviso = (texto: string | null) =>
      act(() => {
        window.dispatchEvent(
          new StorageEvent("storage", { key: kAvisoNotaMano, newValue: JSON.stringify({ handKey: "k1", texto, t: 1 }) }),
        );
      });
    aviso("de otra ventana");
    expect(caja().value).toBe("de otra ventana");
    expect(cambios).toEqual(["de otra ventana"]);
    escribir("sin guardar");
    aviso("otra vez");
    expect(caja().value).toBe("sin guardar");
    expect(cambios).toEqual(["de otra ventana"]);
  });
});
