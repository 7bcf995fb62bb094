import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

// The bridge answers what each case sets; every call is recorded.
const enviados: string[] = [];
let respuesta: unknown = null;
let fallaLeidas = false;
vi.mock("../../../src/nucleo/puente", () => ({
  invocar: vi.fn(async (comando: string) => {
    enviados.push(comando);
    if (comando === "notificaciones_leidas" && fallaLeidas) throw new Error("SIN_CONEXION: x");
    return comando === "notificaciones_web" ? respuesta : null;
  }),
  invocarAlSalir: vi.fn(async () => null),
  escuchar: vi.fn(async () => () => {}),
}));

const { crearNotificaciones, leerNotificaciones, textoInsignia } = await import("../../../src/web/notificaciones");
const { traducir } = await import("../../../src/textos");

const entrada = (i: number, read = false) => ({ id: `n${i}`, text: `Aviso ${i}`, ts: 1_700_000_000_000, read, tone: "info", url: "x.php" });
const esperarCola = () => new Promise((r) => setTimeout(r, 0));

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"] });
  enviados.length = 0;
  respuesta = null;
  fallaLeidas = false;
});
afterEach(() => vi.useRealTimers());

describe("the notifications list", () => {
  it("shows 12 unread as 9+, marks them read once on opening, and asks nothing more on reopening", async () => {
    respuesta = { notifications: Array.from({ length: 12 }, (_, i) => entrada(i)) };
    const n = crearNotificaciones();
    const parar = n.iniciar(true);
    await esperarCola();
    expect([n.noLeidas.value, textoInsignia(n.noLeidas.value)]).toEqual([12, "9+"]);
    expect(traducir("notificaciones.sinLeer", { n: n.noLeidas.value })).toBe("Notificaciones de Talvex: 12 sin leer");
    await n.alternar();
    expect(enviados).toEqual(["notificaciones_web", "notificaciones_leidas"]);
    expect(n.noLeidas.value).toBe(0);
    await n.alternar();
    await n.alternar();
    expect(enviados).toHaveLength(2);
    vi.advanceTimersByTime(600_000);
    await esperarCola();
    expect(enviados.at(-1)).toBe("notificaciones_web");
    parar();
  });

  it("sends nothing on opening with none unread, and keeps the marks when marking fails", async () => {
    respuesta = { notifications: [entrada(1, true)] };
    const n = crearNotificaciones();
    n.iniciar(true);
    await esperarCola();
    await n.alternar();
    expect(enviados).toEqual(["notificaciones_web"]);
    respuesta = { notifications: [entrada(2)] };
    n.fijarConectado(false);
    n.fijarConectado(true);
    await esperarCola();
    fallaLeidas = true;
    n.cerrar();
    await n.alternar();
    expect(n.noLeidas.value).toBe(1);
  });

  it("empties the list and asks nothing when signed out", async () => {
    respuesta = { notifications: [entrada(1)] };
    const n = crearNotificaciones();
    n.iniciar(true);
    await esperarCola();
    n.fijarConectado(false);
    await esperarCola();
    expect([n.entradas.value, n.abierto.value]).toEqual([[], false]);
    vi.advanceTimersByTime(600_000);
    await esperarCola();
    expect(enviados).toEqual(["notificaciones_web"]);
  });

  it.each([
    ["no list", {}, []],
    ["a list that is not one", { notifications: "x" }, []],
    ["entries that are not objects, a bad time and no address", { notifications: [3, { id: 1, text: "a", ts: "x" }] }, [{ id: "1", text: "a", ts: null, read: false, tone: "", url: "cuenta.php" }]],
  ])("reads a reply with %s", (_caso, valor, lista) => {
    expect(leerNotificaciones(valor)).toEqual(lista);
  });
});
