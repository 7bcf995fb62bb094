import { afterEach, beforeEach, describe, expect, it, test, vi } from "vitest";

import {
  alternarBloqueOculto,
  borrarHud,
  conjuntoHuds,
  crearHud,
  duplicarHud,
  errorGuardadoHuds,
  fijarHudVivo,
  fijarOpcionesHud,
  guardarConfigHud,
  guardarSitioBloque,
  hudParaMesa,
  iniciarConjuntoHuds,
  kClaveHudAntiguo,
  kClaveHuds,
  leerConjuntoHuds,
  propiasDeHuds,
  recolocarHud,
  renombrarHud,
  rearmarHudVivo,
  tieneSitiosGuardados,
  usarHud,
} from "../../../src/hud/conjunto";
import { celdaStat, type ConfigHud } from "../../../src/hud/modelo";
import { opcionesPorDefecto } from "../../../src/hud/opciones";
import { plantillaHud } from "../../../src/hud/plantillas";
import { api } from "../../../src/nucleo/api";

// The mirror's notice of refused writes, driven by the test.
const fallos = vi.hoisted(() => {
  const manejadores: ((clave: string, detalle: string) => void)[] = [];
  return {
    manejadores,
    avisar: (clave: string, detalle: string) => manejadores.forEach((m) => m(clave, detalle)),
  };
});

vi.mock("../../../src/nucleo/espejo", async (original) => ({
  ...(await original<typeof import("../../../src/nucleo/espejo")>()),
  alFallarEscritura: (manejador: (clave: string, detalle: string) => void) => {
    fallos.manejadores.push(manejador);
    return () => undefined;
  },
}));

const hud = (id: string, nombre = id, config: unknown = plantillaHud()) => ({ id, nombre, config });
const guardado = () => JSON.parse(localStorage.getItem(kClaveHuds) ?? "null");
const ids = () => conjuntoHuds.value.huds.map((h) => h.id);

function sembrar(valor: unknown) {
  localStorage.setItem(kClaveHuds, JSON.stringify(valor));
  iniciarConjuntoHuds();
}

beforeEach(() => {
  localStorage.clear();
  iniciarConjuntoHuds();
});

afterEach(() => {
  vi.restoreAllMocks();
});

describe("reading the stored set", () => {
  it("keeps the first 20 valid HUDs with unique ids", () => {
    const huds = [
      hud("a"),
      hud("a", "repetido"),
      hud("Mayus"),
      hud("con-guion"),
      "x",
      ...Array.from({ length: 25 }, (_, i) => hud("h" + i)),
    ];
    const c = leerConjuntoHuds(JSON.stringify({ huds, activo: "nadie" }), null);
    expect(c.huds.map((h) => h.id)).toEqual(["a", ...Array.from({ length: 15 }, (_, i) => "h" + i)]);
    expect(c.huds[0].nombre).toBe("a");
    expect(c.activo).toBe("a");
  });

  it("reads each field as the store has it, and drops what is wrong", () => {
    const c = leerConjuntoHuds(
      JSON.stringify({
        huds: [hud("a", "  " + "n".repeat(45)), hud("b", "   ")],
        activo: "b",
        enReplayer: false,
        vsHeroe: { alLado: 12.5, sustituir: 20_000 },
        popupAuto: 0,
        enVivo: "si",
        opciones: {
          cash: {
            reglas: [
              { hud: "b", jugadoresMin: 5, jugadoresMax: 3, asientos: 7 },
              { hud: "borrado" },
            ],
          },
        },
      }),
      null,
    );
    expect(c.huds.map((h) => h.nombre)).toEqual(["n".repeat(38), "Mi HUD"]);
    expect(c).toMatchObject({ activo: "b", enReplayer: false, vsHeroe: { alLado: 0, sustituir: 0 }, popupAuto: true, enVivo: false });
    expect(c.opciones.cash.reglas).toEqual([{ sala: "todas", asientos: 0, jugadoresMin: 5, jugadoresMax: 5, hud: "b" }]);
  });

  test.each([
    ["nothing stored", null, null, "basico", true],
    ["the set is not JSON: the older key is not tried", "{roto", JSON.stringify({ filas: [["wtsd"]] }), "basico", true],
    ["only the older key", null, JSON.stringify({ filas: [["wtsd"]], enReplayer: false }), "wtsd", false],
    ["the older key is not JSON", null, "{roto", "basico", true],
  ])("%s", (_caso, texto, antiguo, primera, enReplayer) => {
    const c = leerConjuntoHuds(texto, antiguo);
    expect(c.huds.map((h) => [h.id, h.nombre])).toEqual([["principal", "Mi HUD"]]);
    expect(c.activo).toBe("principal");
    expect(c.enReplayer).toBe(enReplayer);
    const celda = c.huds[0].config.disposiciones[0].bloques[0].filas[primera === "basico" ? 1 : 0][0];
    expect(celda.codigo).toBe(primera === "basico" ? "vpip" : "wtsd");
    expect(c.opciones).toEqual(opcionesPorDefecto());
  });

  it("once the set is written the older key is no longer read", () => {
    localStorage.setItem(kClaveHudAntiguo, JSON.stringify({ filas: [["wtsd"]] }));
    iniciarConjuntoHuds();
    expect(conjuntoHuds.value.huds[0].config.disposiciones[0].bloques[0].filas[0][0].codigo).toBe("wtsd");
    usarHud("principal");
    localStorage.setItem(kClaveHudAntiguo, JSON.stringify({ filas: [["af"]] }));
    iniciarConjuntoHuds();
    expect(conjuntoHuds.value.huds[0].config.disposiciones[0].bloques[0].filas[0][0].codigo).toBe("wtsd");
  });
});

describe("operations on the set", () => {
  it("creates and duplicates up to 20 HUDs, then gives no id", () => {
    sembrar({ huds: [hud("a", "Cash")] });
    const copia = duplicarHud("a");
    expect(copia).toMatch(/^[a-z0-9]{1,10}$/);
    expect(conjuntoHuds.value.huds[1].nombre).toBe("Cash (copia)");
    expect(duplicarHud("nada")).toBeUndefined();
    while (conjuntoHuds.value.huds.length < 20) expect(crearHud("otro", "spins")).toBeDefined();
    expect(crearHud("uno más")).toBeUndefined();
    expect(duplicarHud("a")).toBeUndefined();
    expect(guardado().huds).toHaveLength(20);
    expect(conjuntoHuds.value.huds[19].config.disposiciones[0].mesa).toBe("hu");
  });

  it("copies the design deeply", () => {
    sembrar({ huds: [hud("a")] });
    const copia = duplicarHud("a") ?? "";
    const config = structuredClone(conjuntoHuds.value.huds[1].config);
    config.disposiciones[0].bloques[0].x = 100;
    guardarConfigHud(copia, config);
    expect(conjuntoHuds.value.huds[0].config.disposiciones[0].bloques[0].x).toBe(0);
    expect(guardado().huds[1].config.disposiciones[0].bloques[0].x).toBe(100);
  });

  it("deleting the HUD in use hands its place to the first, and drops the rules that named it", () => {
    const reglas = [{ hud: "b" }, { hud: "a" }];
    sembrar({ huds: [hud("a"), hud("b")], activo: "b", opciones: { torneo: { reglas } } });
    borrarHud("b");
    expect(ids()).toEqual(["a"]);
    expect(conjuntoHuds.value.activo).toBe("a");
    expect(guardado().opciones.torneo.reglas.map((r: { hud: string }) => r.hud)).toEqual(["a"]);
    borrarHud("a");
    expect(ids()).toEqual(["a"]);
  });

  test.each([
    ["a long name is cut to 40", "x".repeat(45), "x".repeat(40)],
    ["spaces leave it as it was", "   ", "Viejo"],
    ["trimmed", "  Nuevo ", "Nuevo"],
  ])("rename: %s", (_caso, nombre, esperado) => {
    sembrar({ huds: [hud("a", "Viejo")] });
    renombrarHud("a", nombre);
    expect(conjuntoHuds.value.huds[0].nombre).toBe(esperado);
  });

  it("uses only a HUD that exists", () => {
    sembrar({ huds: [hud("a"), hud("b")] });
    usarHud("zz");
    expect(conjuntoHuds.value.activo).toBe("a");
    usarHud("b");
    expect(guardado().activo).toBe("b");
  });

  it("stores options and vs-hero settings normalised, the latter kept when not given", () => {
    sembrar({ huds: [hud("a")], vsHeroe: { alLado: 5, sustituir: 50 } });
    const opciones = opcionesPorDefecto();
    opciones.cash.reglas.push({ sala: "winamax", asientos: 0, jugadoresMin: 5, jugadoresMax: 3, hud: "a" });
    fijarOpcionesHud(opciones);
    expect(guardado().vsHeroe).toEqual({ alLado: 5, sustituir: 50 });
    expect(guardado().opciones.cash.reglas[0]).toMatchObject({ jugadoresMin: 5, jugadoresMax: 5 });
    fijarOpcionesHud(opciones, { alLado: 0, sustituir: 10_000 });
    expect(conjuntoHuds.value.vsHeroe).toEqual({ alLado: 0, sustituir: 10_000 });
  });

  it("picks the HUD of a table by the mode's first matching rule, else the one in use", () => {
    sembrar({
      huds: [hud("a"), hud("b"), hud("c")],
      activo: "c",
      opciones: { cash: { reglas: [{ hud: "b", sala: "pokerstars", asientos: 6, jugadoresMin: 2, jugadoresMax: 2 }] } },
    });
    expect(hudParaMesa("cash", { sala: "pokerstars", asientos: 6, jugadores: 2 })?.id).toBe("b");
    expect(hudParaMesa("cash", { sala: "pokerstars", asientos: 6, jugadores: 3 })?.id).toBe("c");
    expect(hudParaMesa("torneo", { sala: "pokerstars", asientos: 6, jugadores: 2 })?.id).toBe("c");
  });
});

describe("seat placement", () => {
  const config = (): ConfigHud => {
    const c = plantillaHud("basico");
    c.disposiciones.push({ ...plantillaHud("spins").disposiciones[0], id: "hu" });
    c.disposiciones[0].id = "todas";
    c.disposiciones[0].bloques[0].id = "b1";
    c.disposiciones[1].bloques[0].id = "b1";
    return c;
  };

  it("saves an offset and hides a block in the layout of that table size only", () => {
    sembrar({ huds: [hud("a", "A", config())] });
    guardarSitioBloque("a", 6, "b1", "6-2", 10.6, -20.2);
    alternarBloqueOculto("a", 6, "b1", "6-3", true);
    alternarBloqueOculto("a", 6, "b1", "6-4", true);
    alternarBloqueOculto("a", 6, "b1", "6-3", false);
    guardarSitioBloque("a", 6, "otro", "6-1", 1, 1);
    guardarSitioBloque("zz", 6, "b1", "6-1", 1, 1);
    const [todas, hu] = guardado().huds[0].config.disposiciones;
    expect(todas.bloques[0].asientos).toEqual({ "6-2": { x: 11, y: -20 } });
    expect(todas.bloques[0].ocultos).toEqual(["6-4"]);
    expect(hu.bloques[0].asientos).toEqual({});
    expect(tieneSitiosGuardados(conjuntoHuds.value.huds[0].config)).toBe(true);
    recolocarHud("a");
    expect(tieneSitiosGuardados(conjuntoHuds.value.huds[0].config)).toBe(false);
    expect(guardado().huds[0].config.disposiciones[0].bloques[0].ocultos).toEqual([]);
  });
});

describe("following other windows and failures", () => {
  it("reloads when another window writes the key", () => {
    sembrar({ huds: [hud("a")] });
    localStorage.setItem(kClaveHuds, JSON.stringify({ huds: [hud("a"), hud("b")], activo: "b" }));
    window.dispatchEvent(new StorageEvent("storage", { key: "talvex-tracker.otra.v1" }));
    expect(ids()).toEqual(["a"]);
    window.dispatchEvent(new StorageEvent("storage", { key: kClaveHuds }));
    expect(ids()).toEqual(["a", "b"]);
    expect(conjuntoHuds.value.activo).toBe("b");
  });

  it("shows a refused write of its key instead of passing it as saved", () => {
    sembrar({ huds: [hud("a")] });
    fallos.avisar("talvex-tracker.otra.v1", "no se puede guardar: disco");
    expect(errorGuardadoHuds.value).toBeNull();
    fallos.avisar(kClaveHuds, "dato demasiado grande para el almacen");
    expect(errorGuardadoHuds.value).toBe("dato demasiado grande para el almacen");
    usarHud("a");
    expect(errorGuardadoHuds.value).toBeNull();
  });

  it("turns the live HUD on only when the back end allows it", async () => {
    sembrar({ huds: [hud("a")], enVivo: false });
    const texto = "el HUD en vivo esta bloqueado hasta que lo validen las salas";
    const llamada = vi.spyOn(api, "activarHudVivo").mockRejectedValueOnce(texto).mockResolvedValue(null);
    await expect(fijarHudVivo(true)).rejects.toBe(texto);
    expect(conjuntoHuds.value.enVivo).toBe(false);
    expect(guardado()).toMatchObject({ enVivo: false });
    sembrar({ huds: [hud("a")], enVivo: true });
    await fijarHudVivo(false);
    expect(guardado().enVivo).toBe(false);
    expect(llamada.mock.calls).toEqual([[true], [false]]);
  });

  it("re-arms the live HUD only when it was on, ignoring a refusal", async () => {
    const llamada = vi.spyOn(api, "activarHudVivo").mockRejectedValue("bloqueado");
    sembrar({ huds: [hud("a")] });
    await rearmarHudVivo();
    expect(llamada).not.toHaveBeenCalled();
    sembrar({ huds: [hud("a")], enVivo: true });
    await rearmarHudVivo();
    expect(llamada.mock.calls).toEqual([[true]]);
    expect(conjuntoHuds.value.enVivo).toBe(true);
  });
});

describe("propiasDeHuds", () => {
  it("names the first HUD using each statistic that came with a HUD, directly or through one formula", () => {
    const con = (...codigos: string[]) => {
      const c = plantillaHud();
      c.disposiciones[0].bloques[0].filas[1] = codigos.map(celdaStat);
      return c;
    };
    sembrar({ huds: [hud("a", "Uno", con("p:f1", "vpip")), hud("b", "Dos", con("p:x2", "p:f1", "p:x4"))] });
    const propias = [
      { id: "f1", tipo: "formula", formula: "[#x1] + [#x3]", deHud: true },
      { id: "x1", tipo: "filtros", formula: "", deHud: true },
      { id: "x2", tipo: "filtros", formula: "", deHud: true },
      { id: "x3", tipo: "filtros", formula: "", deHud: false },
      { id: "x4", tipo: "filtros", formula: "", deHud: true },
      { id: "x5", tipo: "filtros", formula: "", deHud: true },
    ];
    expect(Object.fromEntries(propiasDeHuds(propias))).toEqual({ f1: "Uno", x1: "Uno", x2: "Dos", x4: "Dos" });
  });
});
