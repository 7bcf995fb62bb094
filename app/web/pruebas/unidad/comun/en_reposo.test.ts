import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { enReposo } from "../../../src/comun/en_reposo";
import { empezarPeticion } from "../../../src/nucleo/en_camino";

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("work for later", () => {
  it("runs once the page is idle", async () => {
    const tarea = vi.fn();
    enReposo(tarea);
    expect(tarea).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(600);
    expect(tarea).toHaveBeenCalledTimes(1);
  });

  it("waits while the page waits for the program, then for the page to be idle again", async () => {
    const tareas = [vi.fn(), vi.fn()];
    const terminarUna = empezarPeticion();
    const terminarOtra = empezarPeticion();
    for (const t of tareas) enReposo(t);
    await vi.advanceTimersByTimeAsync(2000);
    terminarUna();
    await vi.advanceTimersByTimeAsync(2000);
    expect(tareas[0]).not.toHaveBeenCalled();
    terminarOtra();
    expect(tareas[0]).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(600);
    for (const t of tareas) expect(t).toHaveBeenCalledTimes(1);
  });

  // The view that asked goes away: before the idle moment, or while the task waits for the requests on their way.
  it.each([
    ["before the page is idle", false],
    ["while requests are on their way", true],
  ])("never runs once cancelled %s", async (_caso, conPeticion) => {
    const tarea = vi.fn();
    const terminar = conPeticion ? empezarPeticion() : () => undefined;
    const cancelar = enReposo(tarea);
    await vi.advanceTimersByTimeAsync(conPeticion ? 2000 : 0);
    cancelar();
    terminar();
    await vi.advanceTimersByTimeAsync(2000);
    expect(tarea).not.toHaveBeenCalled();
    expect(vi.getTimerCount()).toBe(0);
  });
});
