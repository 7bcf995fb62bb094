import { beforeEach, describe, expect, test, vi } from "vitest";

// The file dialog of `importar_hud`, answered by the test; every other command fails as without a program.
const back = vi.hoisted(() => ({ respuesta: null as unknown, pedidas: [] as string[] }));

vi.mock("../../../src/nucleo/puente", async (original) => ({
  ...(await original<object>()),
  invocar: vi.fn(async (comando: string) => {
    back.pedidas.push(comando);
    if (comando !== "importar_hud") throw new Error("sin programa");
    if (back.respuesta instanceof Error) throw back.respuesta;
    return back.respuesta;
  }),
}));

const { cargarPropias, guardarPropia, kClavePropias, listaPropias, usosPropias } = await import("../../../src/estadisticas/propias");
const { conjuntoHuds, iniciarConjuntoHuds, kClaveHuds, propiasDeHuds } = await import("../../../src/hud/conjunto");
// As the frame does when the main script starts: the HUDs tell which statistics they hold.
usosPropias.enHuds = propiasDeHuds;
const { documentoHud, importarDocumentoHud, importarHudDeArchivo, leerDocumentoHud } = await import(
  "../../../src/hud/documento"
);
const { celdaStat, celdaTexto } = await import("../../../src/hud/modelo");
const { filtroPorDefecto } = await import("../../../src/filtros/filtro");
const { plantillaHud } = await import("../../../src/hud/plantillas");

type Registro = Record<string, unknown>;

const filtro = (id: string, extra: Registro = {}) => ({ id, nombre: `Estadística ${id}`, oportunidad: {}, hecho: { posiciones: ["CO"] }, ...extra });
const formula = (id: string, texto: string) => ({ id, nombre: `Fórmula ${id}`, tipo: "formula", formula: texto });

// A design whose first block shows these codes in one row.
function disenoCon(...codigos: string[]) {
  const config = plantillaHud("basico");
  config.disposiciones[0].bloques[0].filas = [[celdaTexto("V"), ...codigos.map(celdaStat)]];
  return config;
}

function sembrar(huds: { id: string; nombre: string; config: unknown }[], propias: unknown[] = []) {
  localStorage.setItem(kClaveHuds, JSON.stringify({ huds, activo: huds[0]?.id }));
  localStorage.setItem(kClavePropias, JSON.stringify(propias));
  iniciarConjuntoHuds();
  cargarPropias();
}

const documento = (campos: Registro) => JSON.stringify({ formato: "talvex-tracker-hud", version: 1, ...campos });
const nombres = () => conjuntoHuds.value.huds.map((h) => h.nombre);
const codigosDe = (nombre: string) =>
  conjuntoHuds.value.huds
    .find((h) => h.nombre === nombre)
    ?.config.disposiciones[0].bloques[0].filas[0].map((c) => c.codigo ?? c.texto);

beforeEach(() => {
  localStorage.clear();
  back.respuesta = null;
  back.pedidas.length = 0;
  iniciarConjuntoHuds();
  cargarPropias();
});

describe("exporting a HUD", () => {
  test.each([
    ["a formula over a filter statistic brings both", ["f", "a"], [filtro("f"), formula("a", "[#f] * 2")], ["f", "a"]],
    // a → b → c with c listed before b: the chain is followed to its end, the list keeps its order.
    ["a chain listed backwards", ["a"], [filtro("c"), formula("b", "[#c] + 1"), formula("a", "[#b] / 2")], ["c", "b", "a"]],
    ["a formula listed before what it names", ["a"], [formula("a", "[#b] + [#c]"), filtro("x"), formula("b", "[#c]"), filtro("c")], ["a", "b", "c"]],
    ["a formula naming itself", ["a"], [formula("a", "[#a] + 1")], ["a"]],
    ["statistics no HUD cell shows stay home", ["f"], [filtro("x"), filtro("f"), formula("y", "[#f]")], ["f"]],
  ])("%s", (_caso, mostradas, propias, esperadas) => {
    sembrar([{ id: "h1", nombre: "Cash", config: disenoCon("vpip", ...mostradas.map((id) => `p:${id}`)) }], propias);
    const texto = documentoHud("h1") as string;
    const leido = JSON.parse(texto) as { propias: Registro[] };
    expect(leido.propias.map((p) => p.id)).toEqual(esperadas);
  });

  test("the document's frame, its records whole and without subject, none for an unknown HUD", () => {
    const conSujeto = filtro("f", { oportunidad: { jugador: "Hero", posiciones: ["BTN"] }, visible: false, deHud: true });
    sembrar([{ id: "h1", nombre: "Cash 6", config: disenoCon("p:f", "p:a") }], [conSujeto, formula("a", "[#f]")]);
    const texto = documentoHud("h1", listaPropias.value, new Date(Date.UTC(2026, 0, 31, 18, 5, 9, 123))) as string;
    expect(texto.startsWith('{\n "formato": "talvex-tracker-hud",\n "version": 1,\n "exportado": "2026-01-31T18:05:09.123Z"')).toBe(true);
    const leido = JSON.parse(texto) as { huds: { nombre: string; config: unknown }[]; propias: Registro[] };
    expect(leido.huds).toEqual([{ nombre: "Cash 6", config: conjuntoHuds.value.huds[0].config }]);
    // Every field is written, empty ones too, and each filter whole with its subject cleared.
    const entero = (cambios: Registro) => ({ ...filtroPorDefecto(), respuesta: null, ...cambios });
    expect(leido.propias[0]).toEqual({
      id: "f",
      nombre: "Estadística f",
      descripcion: "",
      oportunidad: entero({ posiciones: ["BTN"] }),
      hecho: entero({ posiciones: ["CO"] }),
      spot: null,
    });
    expect(leido.propias[1]).toEqual({ id: "a", nombre: "Fórmula a", descripcion: "", tipo: "formula", formula: "[#f]", formato: "numero", decimales: 1 });
    expect(documentoHud("otro")).toBeUndefined();
  });
});

describe("reading a HUD document", () => {
  const unHud = [{ nombre: "X", config: {} }];
  test.each([
    ["text that is not JSON", "{huds", "json"],
    ["a list", "[]", "formato"],
    ["another kind of file", JSON.stringify({ formato: "talvex-tracker-resumen", version: 1, huds: unHud }), "formato"],
    ["version 2", documento({ version: 2, huds: unHud }), "version"],
    // A version that is no number is not a newer app's file.
    ["version as the text 1", documento({ version: "1", huds: unHud }), "formato"],
    ["no version", JSON.stringify({ formato: "talvex-tracker-hud", huds: unHud }), "formato"],
    ["no HUDs", documento({ huds: [] }), "vacio"],
    ["HUDs that are not objects", documento({ huds: [null, "HUD", [1]] }), "vacio"],
    ["5,001 statistics", documento({ huds: unHud, propias: Array.from({ length: 5001 }, (_, i) => filtro(`s${i}`)) }), "propias"],
  ])("%s", (_caso, texto, error) => {
    expect(leerDocumentoHud(texto)).toBe(error);
  });

  test("HUDs: the first 20 objects, names trimmed, cut and given a default; statistics that do not read skipped", () => {
    const huds = [
      { nombre: "  Spins  ", config: { disposiciones: [{ nombre: "HU", mesa: "hu" }] } },
      7,
      { nombre: "n".repeat(50) },
      { nombre: "   " },
      ...Array.from({ length: 22 }, (_, i) => ({ nombre: `H${i}` })),
    ];
    const propias = [filtro("a"), { id: "b", oportunidad: {} }, filtro("Mal"), filtro("a", { nombre: "Otra" }), 3, formula("c", "[#a]")];
    const leido = leerDocumentoHud(documento({ huds, propias }));
    if (typeof leido === "string") throw new Error(leido);
    expect(leido.huds.map((h) => h.nombre)).toEqual(["Spins", "n".repeat(40), "HUD", ...Array.from({ length: 17 }, (_, i) => `H${i}`)]);
    expect(leido.huds[0].config.disposiciones[0].mesa).toBe("hu");
    expect(leido.propias.map((p) => [p.id, p.nombre])).toEqual([["a", "Estadística a"], ["c", "Fórmula c"]]);
  });
});

describe("importing a HUD document", () => {
  const propias = [filtro("f"), formula("a", "[#f] * 100")];
  const doc = documento({ huds: [{ nombre: "Cash", config: disenoCon("vpip", "p:f", "p:a") }], propias });

  test("twice: the names take (2) and (3), the statistics are added once and then reused, the codes follow them", () => {
    sembrar([{ id: "h1", nombre: "Cash", config: plantillaHud() }], [filtro("mia", { nombre: "Mía" })]);
    expect(importarDocumentoHud(doc)).toEqual({ huds: 1, propiasNuevas: 2, propiasReutilizadas: 0 });
    const [, nuevaF, nuevaA] = listaPropias.value;
    expect(nuevaF).toMatchObject({ nombre: "Estadística f", deHud: true, visible: false });
    expect(nuevaA).toMatchObject({ nombre: "Fórmula a", formula: `[#${nuevaF.id}] * 100`, deHud: true });
    expect([nuevaF.id, nuevaA.id]).not.toContain("f");
    expect(codigosDe("Cash (2)")).toEqual(["V", "vpip", `p:${nuevaF.id}`, `p:${nuevaA.id}`]);

    expect(importarDocumentoHud(doc)).toEqual({ huds: 1, propiasNuevas: 0, propiasReutilizadas: 2 });
    expect(nombres()).toEqual(["Cash", "Cash (2)", "Cash (3)"]);
    expect(codigosDe("Cash (3)")).toEqual(codigosDe("Cash (2)"));
    expect(listaPropias.value).toHaveLength(3);
    // Stored, as other windows read them.
    expect(JSON.parse(localStorage.getItem(kClaveHuds) ?? "{}").huds).toHaveLength(3);
  });

  test("a statistic the user already had is reused and stays his, open to change", () => {
    sembrar([{ id: "h1", nombre: "Mi HUD", config: plantillaHud() }], [filtro("x", { nombre: "Estadística f" })]);
    expect(importarDocumentoHud(documento({ huds: [{ nombre: "N", config: disenoCon("p:f") }], propias: [filtro("f")] }))).toEqual({
      huds: 1,
      propiasNuevas: 0,
      propiasReutilizadas: 1,
    });
    expect(listaPropias.value).toMatchObject([{ id: "x", deHud: false, visible: true }]);
    expect(codigosDe("N")).toEqual(["V", "p:x"]);
    expect(guardarPropia({ ...listaPropias.value[0], nombre: "Cambiada" })).toBe(true);
  });

  test("a summary's own statistic is not reused: the HUD gets one of its own", () => {
    sembrar([{ id: "h1", nombre: "Mi HUD", config: plantillaHud() }], [filtro("x", { nombre: "Estadística f", resumen: "r1" })]);
    expect(importarDocumentoHud(documento({ huds: [{ nombre: "N", config: disenoCon("p:f") }], propias: [filtro("f")] }))).toMatchObject({
      propiasNuevas: 1,
      propiasReutilizadas: 0,
    });
    const [, nueva] = listaPropias.value;
    expect(nueva).toMatchObject({ nombre: "Estadística f", resumen: null, deHud: true });
    expect(codigosDe("N")).toEqual(["V", `p:${nueva.id}`]);
  });

  test("a formula naming one listed after it is pointed at that one's new id", () => {
    const cadena = documento({ huds: [{ nombre: "N", config: disenoCon("p:a") }], propias: [formula("a", "[#b] / 2"), formula("b", "[#c] + 1"), filtro("c")] });
    importarDocumentoHud(cadena);
    const porNombre = new Map(listaPropias.value.map((p) => [p.nombre, p]));
    const [a, b, c] = ["Fórmula a", "Fórmula b", "Estadística c"].map((n) => porNombre.get(n));
    expect(b?.formula).toBe(`[#${c?.id}] + 1`);
    expect(a?.formula).toBe(`[#${b?.id}] / 2`);
  });

  const muchos = (n: number) => Array.from({ length: n }, (_, i) => ({ nombre: `H${i}`, config: {} }));
  test.each([
    // The set always keeps one HUD: 20 and more can never come in, and deleting would not help.
    ["5,000 HUDs into a set of one", muchos(5000), 1, "demasiados"],
    ["20 HUDs: the set always holds one", muchos(20), 1, "demasiados"],
    ["2 HUDs into a set of 19", muchos(2), 19, "huds"],
  ])("%s: refused, nothing changed", (_caso, huds, enElConjunto, error) => {
    sembrar(muchos(enElConjunto).map((h, i) => ({ ...h, id: `h${i}` })), []);
    const antes = localStorage.getItem(kClaveHuds);
    expect(importarDocumentoHud(documento({ huds, propias }))).toEqual({ error });
    expect(localStorage.getItem(kClaveHuds)).toBe(antes);
    expect(listaPropias.value).toEqual([]);
  });

  test("19 HUDs into a set of one fill it to 20", () => {
    sembrar([{ id: "h1", nombre: "H0", config: {} }]);
    expect(importarDocumentoHud(documento({ huds: muchos(19) }))).toMatchObject({ huds: 19 });
    expect(nombres()).toHaveLength(20);
    expect(nombres()[1]).toBe("H0 (2)");
  });

  test("statistics that would pass 5,000 in the user's list: nothing is added", () => {
    sembrar([{ id: "h1", nombre: "Cash", config: {} }], Array.from({ length: 4999 }, (_, i) => filtro(`s${i}`, { nombre: `S${i}` })));
    expect(importarDocumentoHud(doc)).toEqual({ error: "propias" });
    expect(listaPropias.value).toHaveLength(4999);
    expect(nombres()).toEqual(["Cash"]);
  });

  test("a name of 40 characters keeps its number", () => {
    const largo = "L".repeat(40);
    sembrar([{ id: "h1", nombre: largo, config: {} }]);
    importarDocumentoHud(documento({ huds: [{ nombre: largo, config: {} }] }));
    expect(nombres()).toEqual([largo, `${"L".repeat(36)} (2)`]);
  });
});

describe("importing from the file dialog", () => {
  test.each([
    ["a cancelled dialog", null, null, 1],
    ["a HUD file", documento({ huds: [{ nombre: "Nuevo", config: {} }] }), { huds: 1, propiasNuevas: 0, propiasReutilizadas: 0 }, 2],
    ["a file the pages refuse", documento({ version: 2, huds: [] }), { error: "version" }, 1],
  ])("%s", async (_caso, respuesta, resultado, huds) => {
    back.respuesta = respuesta;
    await expect(importarHudDeArchivo()).resolves.toEqual(resultado);
    expect(back.pedidas).toContain("importar_hud");
    expect(conjuntoHuds.value.huds).toHaveLength(huds);
  });

  test("the back end's refusal reaches the caller as it said it", async () => {
    back.respuesta = new Error("el archivo es demasiado grande");
    await expect(importarHudDeArchivo()).rejects.toThrow("el archivo es demasiado grande");
    expect(conjuntoHuds.value.huds).toHaveLength(1);
  });
});
