import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { type CambioAlmacen, crearEspejo, type Espejo, kRetrasoEscritura } from "../../../src/nucleo/almacen_espejo";
import type { Argumentos, Manejador } from "../../../src/nucleo/puente";

// A bridge that records every call and answers from a fake store.
function puenteFalso(almacen: Record<string, string>) {
  const llamadas: [string, Argumentos][] = [];
  let avisar: Manejador<CambioAlmacen> | null = null;
  const fallan = new Set<string>();
  const invocar = vi.fn(async (comando: string, argumentos: Argumentos = {}) => {
    llamadas.push([comando, argumentos]);
    if (fallan.has(comando)) throw "no disponible";
    const clave = argumentos.clave as string;
    switch (comando) {
      case "almacen_leer_todo":
        return { ...almacen };
      case "almacen_leer":
        return almacen[clave] ?? null;
      case "almacen_guardar":
        almacen[clave] = argumentos.texto as string;
        return null;
      case "almacen_borrar":
        delete almacen[clave];
        return null;
    }
    throw "desconocido";
  });
  return {
    llamadas,
    fallan,
    puente: {
      invocar,
      invocarAlSalir: invocar,
      escuchar: async (_evento: string, manejador: Manejador<CambioAlmacen>) => {
        avisar = manejador;
        return () => (avisar = null);
      },
    },
    avisar: (cambio: CambioAlmacen) => avisar?.({ event: "almacen-cambiado", id: 1, payload: cambio }),
  };
}

const kTema = "talvex-tracker.tema.v1";
const kIdioma = "talvex-tracker.idioma.v1";
const escrituras = (llamadas: [string, Argumentos][]) =>
  llamadas.filter(([c]) => c === "almacen_guardar" || c === "almacen_borrar");

describe("almacenEspejo", () => {
  let falso: ReturnType<typeof puenteFalso>;
  let espejo: Espejo;

  beforeEach(async () => {
    vi.useFakeTimers();
    localStorage.clear();
    falso = puenteFalso({ [kTema]: '"oscuro"' });
    espejo = crearEspejo(falso.puente, localStorage, "yo");
    await espejo.iniciar();
    falso.llamadas.length = 0;
  });

  afterEach(() => {
    vi.useRealTimers();
  });

  it("sends one write with the last text of a burst", async () => {
    espejo.setItem(kTema, '"a"');
    await vi.advanceTimersByTimeAsync(100);
    espejo.setItem(kTema, '"b"');
    await vi.advanceTimersByTimeAsync(100);
    espejo.setItem(kTema, '"claro"');
    expect(espejo.getItem(kTema)).toBe('"claro"');
    await vi.advanceTimersByTimeAsync(kRetrasoEscritura - 1);
    expect(escrituras(falso.llamadas)).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(escrituras(falso.llamadas)).toEqual([["almacen_guardar", { clave: kTema, texto: '"claro"', origen: "yo" }]]);
  });

  it("sends a key's next write only once the store has answered the one before, so the newest text stays", async () => {
    let responder = () => {};
    const invocar = falso.puente.invocar.getMockImplementation()!;
    falso.puente.invocar.mockImplementationOnce(
      (comando: string, argumentos?: Argumentos) =>
        new Promise((r) => (responder = () => r(invocar(comando, argumentos)))),
    );
    espejo.setItem(kTema, '"a"');
    await vi.advanceTimersByTimeAsync(kRetrasoEscritura);
    espejo.setItem(kTema, '"b"');
    await vi.advanceTimersByTimeAsync(kRetrasoEscritura * 5);
    expect(escrituras(falso.llamadas).map(([, a]) => a.texto)).toEqual([]);
    responder();
    await vi.advanceTimersByTimeAsync(0);
    expect(escrituras(falso.llamadas).map(([, a]) => a.texto)).toEqual(['"a"', '"b"']);
    expect(espejo.getItem(kTema)).toBe('"b"');
  });

  it("sends nothing for the text it already has", async () => {
    espejo.setItem(kTema, '"oscuro"');
    await vi.advanceTimersByTimeAsync(1000);
    expect(falso.llamadas).toEqual([]);
  });

  it("forgets a removed key at once and tells the store 200 ms later", async () => {
    espejo.removeItem(kTema);
    expect(espejo.getItem(kTema)).toBeNull();
    await vi.advanceTimersByTimeAsync(kRetrasoEscritura - 1);
    expect(falso.llamadas).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(falso.llamadas).toEqual([["almacen_borrar", { clave: kTema, origen: "yo" }]]);
  });

  it("sends pending writes at once when the page is hidden", async () => {
    espejo.setItem(kTema, '"claro"');
    window.dispatchEvent(new Event("pagehide"));
    await vi.advanceTimersByTimeAsync(0);
    expect(escrituras(falso.llamadas)).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1000);
    expect(escrituras(falso.llamadas)).toHaveLength(1);
  });

  it("produces a text given as a function only when it is read or sent, once, and only the newest of a burst", async () => {
    const producidos: string[] = [];
    const texto = (t: string) => () => (producidos.push(t), t);
    espejo.setItemPerezoso(kTema, texto('"a"'));
    await vi.advanceTimersByTimeAsync(100);
    espejo.setItemPerezoso(kTema, texto('"b"'));
    expect(producidos).toEqual([]);
    expect([espejo.getItem(kTema), espejo.getItem(kTema)]).toEqual(['"b"', '"b"']);
    espejo.setItemPerezoso(kTema, texto('"claro"'));
    await vi.advanceTimersByTimeAsync(kRetrasoEscritura);
    expect(producidos).toEqual(['"b"', '"claro"']);
    expect(escrituras(falso.llamadas)).toEqual([["almacen_guardar", { clave: kTema, texto: '"claro"', origen: "yo" }]]);
    // A plain write replaces a text still to be produced, even with the text the mirror holds.
    espejo.setItemPerezoso(kTema, texto('"oscuro"'));
    espejo.setItem(kTema, '"claro"');
    await vi.advanceTimersByTimeAsync(kRetrasoEscritura);
    expect(producidos).toEqual(['"b"', '"claro"']);
    expect(escrituras(falso.llamadas).map(([, a]) => a.texto)).toEqual(['"claro"', '"claro"']);
  });

  it("sends a text still to be produced at once when the page is closed right after the write", async () => {
    espejo.setItemPerezoso(kTema, () => '"claro"');
    window.dispatchEvent(new Event("pagehide"));
    await vi.advanceTimersByTimeAsync(0);
    expect(escrituras(falso.llamadas)).toEqual([["almacen_guardar", { clave: kTema, texto: '"claro"', origen: "yo" }]]);
  });

  it("ignores its own notices and re-reads another window's, raising one storage event", async () => {
    const vistos: (string | null)[] = [];
    const oyente = (e: StorageEvent) => vistos.push(e.key);
    window.addEventListener("storage", oyente);
    try {
      falso.avisar({ clave: kTema, origen: "yo" });
      falso.avisar({ clave: "talvex-tracker.nota-mano-cambio.v1", origen: "otro" });
      await vi.advanceTimersByTimeAsync(0);
      expect(falso.llamadas).toEqual([]);

      await falso.puente.invocar("almacen_guardar", { clave: kTema, texto: '"claro"', origen: "otro" });
      falso.llamadas.length = 0;
      falso.avisar({ clave: kTema, origen: "otro" });
      await vi.advanceTimersByTimeAsync(0);
      expect(falso.llamadas).toEqual([["almacen_leer", { clave: kTema }]]);
      expect(espejo.getItem(kTema)).toBe('"claro"');
      expect(vistos).toEqual([kTema]);
    } finally {
      window.removeEventListener("storage", oyente);
    }
  });

  it("tells its listeners of a write the store refused, with the back end's text, keeping the value", async () => {
    const fallos: [string, string][] = [];
    const quitar = espejo.alFallarEscritura((clave, detalle) => fallos.push([clave, detalle]));
    falso.fallan.add("almacen_guardar");
    espejo.setItem(kTema, '"claro"');
    await vi.advanceTimersByTimeAsync(kRetrasoEscritura);
    expect(fallos).toEqual([[kTema, "no disponible"]]);
    expect(espejo.getItem(kTema)).toBe('"claro"');
    quitar();
    espejo.setItem(kTema, '"oscuro"');
    await vi.advanceTimersByTimeAsync(kRetrasoEscritura);
    expect(fallos).toHaveLength(1);
  });

  it("keeps the change notices in local storage", async () => {
    for (const clave of [
      "talvex-tracker.notas-jugador-cambio.v1",
      "talvex-tracker.nota-mano-cambio.v1",
      "otra-cosa",
    ]) {
      espejo.setItem(clave, "x");
      expect(localStorage.getItem(clave)).toBe("x");
      espejo.removeItem(clave);
      expect(localStorage.getItem(clave)).toBeNull();
    }
    await vi.advanceTimersByTimeAsync(1000);
    expect(falso.llamadas).toEqual([]);
  });

  it("writes a key at once for a page about to reload, answering once the store holds it", async () => {
    let responder = () => {};
    const invocar = falso.puente.invocar.getMockImplementation()!;
    falso.puente.invocar.mockImplementationOnce(
      (comando: string, argumentos?: Argumentos) =>
        new Promise((r) => (responder = () => r(invocar(comando, argumentos)))),
    );
    let tomada: boolean | null = null;
    void espejo.guardarYa(kIdioma, "en").then((t) => (tomada = t));
    // Sent at once, with no timer.
    expect(falso.puente.invocar).toHaveBeenCalledWith("almacen_guardar", { clave: kIdioma, texto: "en", origen: "yo" });
    expect(espejo.getItem(kIdioma)).toBe("en");
    await vi.advanceTimersByTimeAsync(0);
    expect(tomada).toBeNull();
    responder();
    await vi.advanceTimersByTimeAsync(0);
    expect(tomada).toBe(true);
    // Nothing left for the timer to send.
    await vi.advanceTimersByTimeAsync(kRetrasoEscritura);
    expect(escrituras(falso.llamadas)).toHaveLength(1);
  });

  it("answers false for an immediate write the store refused", async () => {
    const consola = vi.spyOn(console, "error").mockImplementation(() => undefined);
    falso.fallan.add("almacen_guardar");
    expect(await espejo.guardarYa(kIdioma, "fr")).toBe(false);
    expect(consola).toHaveBeenCalledWith("almacen: " + kIdioma, "no disponible");
    consola.mockRestore();
  });
});

describe("start of the mirror", () => {
  afterEach(() => {
    vi.restoreAllMocks();
  });

  it("keeps the store's text over a local copy and moves local-only keys into the store", async () => {
    localStorage.clear();
    localStorage.setItem(kTema, '"local"');
    localStorage.setItem("talvex-tracker.modo.v1", '"cash"');
    localStorage.setItem("talvex-tracker.nota-mano-cambio.v1", '{"t":1}');
    const falso = puenteFalso({ [kTema]: '"claro"' });
    const espejo = crearEspejo(falso.puente, localStorage, "yo");
    await espejo.iniciar();

    expect(espejo.getItem(kTema)).toBe('"claro"');
    expect(espejo.getItem("talvex-tracker.modo.v1")).toBe('"cash"');
    expect(escrituras(falso.llamadas)).toEqual([
      ["almacen_guardar", { clave: "talvex-tracker.modo.v1", texto: '"cash"', origen: "yo" }],
    ]);
    expect(localStorage.getItem(kTema)).toBeNull();
    expect(localStorage.getItem("talvex-tracker.modo.v1")).toBeNull();
    expect(localStorage.getItem("talvex-tracker.nota-mano-cambio.v1")).toBe('{"t":1}');
  });

  // An earlier installation kept the language in the web view's local storage: it is read from there once.
  it.each<[string, string | null, string | null, string]>([
    ["moves an earlier installation's choice into the store", null, "fr", "fr"],
    ["keeps the store's choice over an older local one", "en", "fr", "en"],
    ["keeps the store's choice with nothing local", "ru", null, "ru"],
  ])("%s", async (_, enAlmacen, local, leida) => {
    localStorage.clear();
    if (local !== null) localStorage.setItem(kIdioma, local);
    const falso = puenteFalso(enAlmacen === null ? {} : { [kIdioma]: enAlmacen });
    const espejo = crearEspejo(falso.puente, localStorage, "yo");
    await espejo.iniciar();

    expect(espejo.getItem(kIdioma)).toBe(leida);
    expect(localStorage.getItem(kIdioma)).toBeNull();
    expect((await falso.puente.invocar("almacen_leer", { clave: kIdioma })) as string).toBe(leida);
    // A second start finds it in the store, where it stays.
    const otro = crearEspejo(falso.puente, localStorage, "otro");
    await otro.iniciar();
    expect(otro.getItem(kIdioma)).toBe(leida);
  });

  it("leaves a key in local storage when moving it fails, and still serves it", async () => {
    localStorage.clear();
    localStorage.setItem("talvex-tracker.modo.v1", '"cash"');
    const consola = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const falso = puenteFalso({});
    falso.fallan.add("almacen_guardar");
    const espejo = crearEspejo(falso.puente, localStorage, "yo");
    await espejo.iniciar();

    expect(espejo.getItem("talvex-tracker.modo.v1")).toBe('"cash"');
    expect(localStorage.getItem("talvex-tracker.modo.v1")).toBe('"cash"');
    expect(consola).toHaveBeenCalledWith("almacen: no se pudo pasar talvex-tracker.modo.v1 a archivo", "no disponible");
  });

  it("works on local storage alone when the store cannot be read", async () => {
    localStorage.clear();
    const falso = puenteFalso({ [kTema]: '"claro"' });
    falso.fallan.add("almacen_leer_todo");
    const espejo = crearEspejo(falso.puente, localStorage, "yo");
    await espejo.iniciar();

    expect(espejo.getItem(kTema)).toBeNull();
    espejo.setItem(kTema, '"oscuro"');
    expect(localStorage.getItem(kTema)).toBe('"oscuro"');
    expect(falso.llamadas).toEqual([["almacen_leer_todo", {}]]);
  });

  it("on local storage alone, writes at once there", async () => {
    localStorage.clear();
    const falso = puenteFalso({});
    falso.fallan.add("almacen_leer_todo");
    const espejo = crearEspejo(falso.puente, localStorage, "yo");
    await espejo.iniciar();
    expect(await espejo.guardarYa(kIdioma, "en")).toBe(true);
    expect(localStorage.getItem(kIdioma)).toBe("en");
    expect(falso.llamadas).toEqual([["almacen_leer_todo", {}]]);
  });

  it("on local storage alone, tells its listeners of a write the storage refused", async () => {
    const falso = puenteFalso({});
    falso.fallan.add("almacen_leer_todo");
    const lleno = {
      length: 0,
      key: () => null,
      getItem: () => null,
      setItem: () => {
        throw new Error("QuotaExceededError");
      },
      removeItem: () => undefined,
      clear: () => undefined,
    } satisfies Storage;
    const espejo = crearEspejo(falso.puente, lleno, "yo");
    await espejo.iniciar();
    const fallos: [string, string][] = [];
    espejo.alFallarEscritura((clave, detalle) => fallos.push([clave, detalle]));
    espejo.setItem(kTema, '"claro"');
    expect(fallos).toEqual([[kTema, "Error: QuotaExceededError"]]);
  });
});
