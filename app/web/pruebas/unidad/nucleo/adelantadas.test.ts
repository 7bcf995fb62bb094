import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

let adelantadas: typeof import("../../../src/nucleo/adelantadas");
let pedidos: { url: string; cuerpo: string }[];

beforeEach(async () => {
  vi.resetModules();
  pedidos = [];
  vi.stubGlobal("fetch", (url: string, init: RequestInit) => {
    pedidos.push({ url, cuerpo: String(init.body) });
    const comando = url.slice("/ipc/".length);
    return Promise.resolve(
      comando === "estado_base"
        ? new Response(JSON.stringify({ manos: pedidos.length }))
        : new Response("la base de datos no esta disponible", { status: 503 }),
    );
  });
  adelantadas = await import("../../../src/nucleo/adelantadas");
});

afterEach(() => vi.unstubAllGlobals());

describe("answers asked ahead by the boot script", () => {
  it("are asked once, with their arguments, and handed out once", async () => {
    adelantadas.adelantar("estado_base", { a: 1 });
    expect(pedidos).toEqual([{ url: "/ipc/estado_base", cuerpo: '{"a":1}' }]);
    await expect(adelantadas.tomarAdelantada("estado_base")).resolves.toEqual({ manos: 1 });
    expect(adelantadas.tomarAdelantada("estado_base")).toBeUndefined();
    expect(adelantadas.tomarAdelantada("listar_alias")).toBeUndefined();
    expect(pedidos).toHaveLength(1);
  });

  it("hand a failure to whoever takes it, and leave none unhandled when nobody does", async () => {
    const sinAtender = vi.fn();
    process.on("unhandledRejection", sinAtender);
    try {
      adelantadas.adelantar("listar_alias");
      adelantadas.adelantar("estadisticas");
      await expect(adelantadas.tomarAdelantada("listar_alias")).rejects.toBe("la base de datos no esta disponible");
      await new Promise((r) => setTimeout(r, 0));
      expect(sinAtender).not.toHaveBeenCalled();
    } finally {
      process.off("unhandledRejection", sinAtender);
    }
  });
});
