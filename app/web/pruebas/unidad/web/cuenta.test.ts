import { beforeEach, describe, expect, it, test, vi } from "vitest";

// Each command answers through a promise the case resolves or rejects; every call is recorded.
type Pendiente = { comando: string; resolver(v: unknown): void; fallar(e: unknown): void };
const pendientes: Pendiente[] = [];
vi.mock("../../../src/nucleo/puente", () => ({
  invocar: vi.fn((comando: string) => new Promise((resolver, fallar) => pendientes.push({ comando, resolver, fallar }))),
  invocarAlSalir: vi.fn(async () => null),
  escuchar: vi.fn(async () => () => {}),
}));

import type { Manejador, Quitar } from "../../../src/nucleo/puente";

const { crearCuenta, leerSinNavegador } = await import("../../../src/web/cuenta");

const cola = () => new Promise((r) => setTimeout(r, 0));
const direccion = "http://127.0.0.1:4000/autorizar-app.php?challenge=c&state=s&puerto=5000&dispositivo=&app=tracker";

// The events of the page: `emitir` hands one to every listener of its name.
function bus() {
  const oyentes = new Map<string, Set<Manejador>>();
  return {
    escuchar: async <T,>(evento: string, manejador: Manejador<T>): Promise<Quitar> => {
      const delEvento = oyentes.get(evento) ?? new Set<Manejador>();
      oyentes.set(evento, delEvento);
      const oyente = manejador as Manejador;
      delEvento.add(oyente);
      return () => void delEvento.delete(oyente);
    },
    emitir: (evento: string, payload: unknown) => oyentes.get(evento)?.forEach((m) => m({ event: evento, id: 0, payload })),
    oyentes: (evento: string) => oyentes.get(evento)?.size ?? 0,
  };
}

function empezar() {
  const b = bus();
  const errores: unknown[] = [];
  const cuenta = crearCuenta((e) => errores.push(e), b.escuchar);
  const entrada = cuenta.entrar();
  return { b, errores, cuenta, entrada };
}

async function pedido(comando: string) {
  await cola();
  const i = pendientes.findIndex((p) => p.comando === comando);
  expect(i, comando).toBeGreaterThanOrEqual(0);
  return pendientes.splice(i, 1)[0];
}

beforeEach(() => {
  pendientes.length = 0;
});

describe("a sign-in that no browser opened", () => {
  it("shows the address while it waits, and forgets it when it ends signed in", async () => {
    const { b, errores, cuenta, entrada } = empezar();
    const entrar = await pedido("entrar_cuenta");
    expect(cuenta.sinNavegador.value).toBeNull();
    b.emitir("entrada-sin-navegador", { direccion, motivo: "xdg-open terminó con el código 3" });
    expect(cuenta.sinNavegador.value).toEqual({ direccion, motivo: "xdg-open terminó con el código 3" });
    expect(cuenta.entrando.value).toBe(true);

    entrar.resolver({ estado: "dentro", usuario: { id: 7, username: "jugadora", avatar: null } });
    await entrada;
    expect([cuenta.entrando.value, cuenta.sinNavegador.value, cuenta.estado.value?.estado]).toEqual([false, null, "dentro"]);
    expect(b.oyentes("entrada-sin-navegador")).toBe(0);
    // A late event of that sign-in shows nothing.
    b.emitir("entrada-sin-navegador", { direccion, motivo: "" });
    expect(cuenta.sinNavegador.value).toBeNull();
    expect(errores).toEqual([]);
  });

  it("forgets it when the sign-in is cancelled, and a new sign-in starts without it", async () => {
    const { b, errores, cuenta, entrada } = empezar();
    const entrar = await pedido("entrar_cuenta");
    b.emitir("entrada-sin-navegador", { direccion, motivo: "" });
    const cancelada = cuenta.cancelar();
    (await pedido("cancelar_entrada")).resolver(null);
    entrar.fallar("cancelado");
    await Promise.all([entrada, cancelada]);
    expect([cuenta.entrando.value, cuenta.sinNavegador.value]).toEqual([false, null]);
    expect(errores).toEqual([]);

    void cuenta.entrar();
    await pedido("entrar_cuenta");
    expect([cuenta.entrando.value, cuenta.sinNavegador.value]).toEqual([true, null]);
  });
});

test.each([
  ["an address", { direccion, motivo: "m" }, { direccion, motivo: "m" }],
  ["https, no reason", { direccion: "https://www.talvex.com/autorizar-app.php" }, { direccion: "https://www.talvex.com/autorizar-app.php", motivo: "" }],
  ["another scheme", { direccion: "javascript:alert(1)", motivo: "" }, null],
  ["no address", { motivo: "m" }, null],
  ["not an object", "http://x", null],
])("the notice reads %s", (_, valor, esperado) => {
  expect(leerSinNavegador(valor)).toEqual(esperado);
});
