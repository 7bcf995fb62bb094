import { beforeEach, describe, expect, it, vi } from "vitest";

async function modoNuevo(guardado: Record<string, string> = {}) {
  localStorage.clear();
  for (const [clave, texto] of Object.entries(guardado)) localStorage.setItem(clave, texto);
  vi.resetModules();
  return import("../../../src/filtros/modo");
}

function otraVentana(clave: string, texto: string) {
  localStorage.setItem(clave, texto);
  window.dispatchEvent(new StorageEvent("storage", { key: clave }));
}

const valores = ({ modoJuego: m }: Awaited<ReturnType<typeof modoNuevo>>) => [
  m.actual.value,
  m.elegido.value,
  m.unidad.value,
];

beforeEach(() => localStorage.clear());

describe("modoJuego", () => {
  it.each<[string, Record<string, string>, unknown[]]>([
    ["nothing stored", {}, ["torneo", false, "fichas"]],
    ["a stored cash mode", { "talvex-tracker.modo.v1": '"cash"' }, ["cash", true, "bb"]],
    ["an invalid mode", { "talvex-tracker.modo.v1": '"mtt"' }, ["torneo", false, "fichas"]],
    ["a mode that is not JSON", { "talvex-tracker.modo.v1": "cash" }, ["torneo", false, "fichas"]],
    ["a stored unit", { "talvex-tracker.unidad-importes.v1": '"bb"' }, ["torneo", false, "bb"]],
    ["an invalid unit", { "talvex-tracker.unidad-importes.v1": '"eur"' }, ["torneo", false, "fichas"]],
  ])("starts from %s", async (_caso, guardado, esperado) => {
    expect(valores(await modoNuevo(guardado))).toEqual(esperado);
  });

  it.each<[number, number, string]>([
    [120, 80, "cash"],
    [80, 120, "torneo"],
    [50, 50, "torneo"],
  ])("modoPorManos(%i, %i) gives %s and stores nothing", async (cash, torneo, esperado) => {
    const m = await modoNuevo();
    m.modoPorManos(cash, torneo);
    expect(m.modoJuego.actual.value).toBe(esperado);
    expect(m.modoJuego.elegido.value).toBe(false);
    expect(localStorage.getItem("talvex-tracker.modo.v1")).toBeNull();
  });

  it("after a choice the counts change nothing", async () => {
    const m = await modoNuevo();
    m.elegirModo("torneo");
    m.modoPorManos(120, 80);
    expect(valores(m)).toEqual(["torneo", true, "fichas"]);
    expect(localStorage.getItem("talvex-tracker.modo.v1")).toBe('"torneo"');
  });

  it("toggles and stores the unit of the current mode only", async () => {
    const m = await modoNuevo();
    m.elegirModo("cash");
    m.alternarUnidad();
    expect(m.modoJuego.unidad.value).toBe("fichas");
    expect(localStorage.getItem("talvex-tracker.unidad-importes-cash.v1")).toBe('"fichas"');
    expect(localStorage.getItem("talvex-tracker.unidad-importes.v1")).toBeNull();
    m.elegirModo("torneo");
    expect(m.modoJuego.unidad.value).toBe("fichas");
    m.elegirModo("x" as "cash");
    expect(m.modoJuego.actual.value).toBe("torneo");
  });

  it("follows another window's valid writes", async () => {
    const m = await modoNuevo();
    otraVentana("talvex-tracker.modo.v1", '"otro"');
    expect(valores(m)).toEqual(["torneo", false, "fichas"]);
    otraVentana("talvex-tracker.modo.v1", '"cash"');
    expect(valores(m)).toEqual(["cash", true, "bb"]);
    otraVentana("talvex-tracker.unidad-importes-cash.v1", '"fichas"');
    expect(m.modoJuego.unidad.value).toBe("fichas");
    otraVentana("talvex-tracker.unidad-importes.v1", '"bb"');
    expect(m.modoJuego.unidad.value).toBe("fichas");
    otraVentana("talvex-tracker.unidad-importes-cash.v1", "roto");
    expect(m.modoJuego.unidad.value).toBe("bb");
  });
});
