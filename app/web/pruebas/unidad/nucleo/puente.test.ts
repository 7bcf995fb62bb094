import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

// A stand-in for the browser's WebSocket that the test opens, feeds and drops by hand.
class SocketFalso extends EventTarget {
  static abiertos: SocketFalso[] = [];
  constructor(readonly url: string) {
    super();
    SocketFalso.abiertos.push(this);
  }
  abrir() {
    this.dispatchEvent(new Event("open"));
  }
  recibir(evento: string, carga: unknown) {
    this.dispatchEvent(new MessageEvent("message", { data: JSON.stringify({ evento, carga }) }));
  }
  cerrar() {
    this.dispatchEvent(new Event("close"));
  }
}

let puente: typeof import("../../../src/nucleo/puente");

beforeEach(async () => {
  vi.useFakeTimers();
  vi.resetModules();
  SocketFalso.abiertos = [];
  vi.stubGlobal("WebSocket", SocketFalso);
  history.replaceState(null, "", "/index.html?ventana=notas&etiqueta=notas-41");
  puente = await import("../../../src/nucleo/puente");
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const ultimo = () => SocketFalso.abiertos.at(-1) as SocketFalso;

describe("a page's event stream", () => {
  it("is one WebSocket for the page's window, shared by its listeners, each hearing its own events", async () => {
    const oidos: string[] = [];
    const primero = puente.escuchar<number>("a", (e) => oidos.push(`a1:${e.payload}`));
    const segundo = puente.escuchar<number>("a", (e) => oidos.push(`a2:${e.payload}`));
    const ajeno = puente.escuchar<number>("a", (e) => oidos.push(`otra:${e.payload}`), "notas-42");
    ultimo().abrir();
    const [quitarPrimero] = await Promise.all([primero, segundo, ajeno]);
    expect(SocketFalso.abiertos.map((s) => s.url)).toEqual([`ws://${location.host}/eventos?ventana=notas-41`]);
    ultimo().recibir("a", 1);
    ultimo().recibir("b", 2);
    quitarPrimero();
    ultimo().recibir("a", 3);
    expect(oidos).toEqual(["a1:1", "a2:1", "a2:3"]);
  });

  it("opens again a second after it drops, and its listeners hear on", async () => {
    const oidos: unknown[] = [];
    const escucha = puente.escuchar("a", (e) => oidos.push(e.payload));
    ultimo().abrir();
    await escucha;
    ultimo().cerrar();
    expect(SocketFalso.abiertos).toHaveLength(1);
    vi.advanceTimersByTime(1000);
    expect(SocketFalso.abiertos).toHaveLength(2);
    ultimo().abrir();
    ultimo().recibir("a", { fase: "guardado" });
    expect(oidos).toEqual([{ fase: "guardado" }]);
  });

  it("refused before it ever opened, rejects its listeners with the text, and a later listener tries again", async () => {
    const rechazada = puente.escuchar("a", () => {});
    ultimo().cerrar();
    await expect(rechazada).rejects.toBe("no se pueden escuchar eventos en esta ventana");
    vi.advanceTimersByTime(5000);
    expect(SocketFalso.abiertos).toHaveLength(1);
    const otra = puente.escuchar("a", () => {});
    expect(SocketFalso.abiertos).toHaveLength(2);
    ultimo().abrir();
    await expect(otra).resolves.toBeTypeOf("function");
  });
});
