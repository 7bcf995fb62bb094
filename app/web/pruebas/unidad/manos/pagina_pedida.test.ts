import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { filtroPorDefecto } from "../../../src/filtros/filtro";

// Each request the back end got, with the settling of its answer in the test's hands.
const pedidas: { args: unknown[]; responder: (v: unknown) => void; fallar: (e: Error) => void }[] = [];

vi.mock("../../../src/filtros/consultas", () => ({
  consultas: {
    listaManos: (...args: unknown[]) =>
      new Promise((responder, fallar) => {
        pedidas.push({ args, responder, fallar });
      }),
  },
}));

// Each load of the windows' columns the back end got, with its signal and its settling.
const precargas: { senal: AbortSignal; responder: (v: unknown) => void; fallar: (e: Error) => void }[] = [];

vi.mock("../../../src/nucleo/api", () => ({
  api: {
    precargarListaManos: (senal: AbortSignal) =>
      new Promise((responder, fallar) => {
        precargas.push({ senal, responder, fallar });
      }),
  },
}));

const { adelantarPrimeraPagina, pedirPaginaManos, precargarVentanas } = await import("../../../src/manos/lista/pagina_pedida");
const { kOrdenInicial } = await import("../../../src/manos/lista/modelo");

const de = (jugador: string) => ({ ...filtroPorDefecto(), jugador });

describe("pages asked of the back end", () => {
  beforeEach(() => {
    pedidas.length = 0;
  });

  it("shares a request on its way and asks again once it is answered or failed", async () => {
    const primera = pedirPaginaManos(de("Ana"), 0, kOrdenInicial);
    const igual = pedirPaginaManos(de("Ana"), 0, kOrdenInicial);
    expect(igual).toBe(primera);
    // A copy of the filter with its fields in another order is the same request.
    const copia = Object.fromEntries(Object.entries(de("Ana")).reverse()) as ReturnType<typeof de>;
    expect(pedirPaginaManos(copia, 0, kOrdenInicial)).toBe(primera);
    expect(pedidas.map((p) => p.args.slice(1, 4))).toEqual([[100, 0, kOrdenInicial]]);

    pedirPaginaManos(de("Ana"), 1, kOrdenInicial);
    pedirPaginaManos(de("Ana"), 0, { columna: "neto", descendente: true });
    pedirPaginaManos(de("Eva"), 0, kOrdenInicial);
    expect(pedidas).toHaveLength(4);

    pedidas[0].responder(["fila"]);
    await expect(igual).resolves.toEqual(["fila"]);
    const otraVez = pedirPaginaManos(de("Ana"), 0, kOrdenInicial);
    expect(otraVez).not.toBe(primera);
    expect(pedidas).toHaveLength(5);

    pedidas[4].fallar(new Error("orden no valido"));
    await expect(otraVez).rejects.toThrow("orden no valido");
    pedirPaginaManos(de("Ana"), 0, kOrdenInicial);
    expect(pedidas).toHaveLength(6);
  });

  it("asks a list's first page ahead only for a filter with a subject, and keeps its failure quiet", async () => {
    adelantarPrimeraPagina(de(" "));
    expect(pedidas).toHaveLength(0);

    adelantarPrimeraPagina(de("Luis"));
    const lista = pedirPaginaManos(de("Luis"), 0, kOrdenInicial);
    expect(pedidas).toHaveLength(1);
    pedidas[0].fallar(new Error("mano no valida"));
    await expect(lista).rejects.toThrow("mano no valida");
  });
});

describe("the windows' columns loaded while idle", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("asks once when idle; a page asked meanwhile stops it and the next idle time asks again", async () => {
    precargarVentanas();
    expect(precargas).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(600);
    expect(precargas).toHaveLength(1);
    precargarVentanas();

    pedirPaginaManos(de("Ana"), 0, { columna: "neto", descendente: false });
    expect(precargas[0].senal.aborted).toBe(true);
    precargas[0].fallar(new Error("abortada"));
    await vi.advanceTimersByTimeAsync(600);
    expect(precargas).toHaveLength(1);

    precargarVentanas();
    // One stopped before its idle time came is never sent.
    pedirPaginaManos(de("Ana"), 1, { columna: "neto", descendente: false });
    await vi.advanceTimersByTimeAsync(600);
    expect(precargas).toHaveLength(1);

    precargarVentanas();
    await vi.advanceTimersByTimeAsync(600);
    expect(precargas).toHaveLength(2);
    precargas[1].responder(null);
    await vi.advanceTimersByTimeAsync(0);
    precargarVentanas();
    await vi.advanceTimersByTimeAsync(600);
    expect(precargas).toHaveLength(2);
  });
});
