import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";

import { guardadoFuera } from "../filtros/almacen";
import { datosDeGuardados, datosVacios, guardarDatos, leerDatosGuardados } from "../../../src/resumenes/datos";
import {
  almacenFotos,
  borrarFoto,
  fotosResumenes,
  guardarFoto,
  panelesResumenes,
  cachePaneles,
  clavePanel,
  type FotoResumen,
  kClaveFotos,
  kClaveFotosAnterior,
  kClavePaneles,
  leerFotos,
  nuevaFoto,
} from "../../../src/resumenes/fotos";
import { filtroPorDefecto } from "../../../src/filtros/filtro";

// The store as a plain map, with the writes it saw.
function almacenDePrueba(inicial: Record<string, unknown> = {}) {
  const datos = new Map(Object.entries(inicial).map(([k, v]) => [k, JSON.stringify(v)]));
  return {
    datos,
    getItem: (clave: string) => datos.get(clave) ?? null,
    setItem: (clave: string, texto: string) => void datos.set(clave, texto),
    removeItem: (clave: string) => void datos.delete(clave),
  };
}

const foto = (id: string, nombre = id): FotoResumen => ({
  ...nuevaFoto(nombre, filtroPorDefecto("Hero"), "", true, {}, new Date("2026-12-14T10:00:00.000Z")),
  id,
});

beforeEach(() => localStorage.clear());
afterEach(() => vi.useRealTimers());

describe("saved computation records", () => {
  test.each([
    ["blanks collapsed, cut to 60", { nombre: "  a \n\t b  " + "x".repeat(80) }, { nombre: `a b ${"x".repeat(56)}` }],
    ["no name: the description", { nombre: " ", descripcion: "VPIP · BTN" }, { nombre: "VPIP · BTN" }],
    ["no name nor description: the date's first 10 characters", { nombre: "", fecha: "2026-12-14T10:00:00Z" }, { nombre: "2026-12-14" }],
    ["the filter's subject kept, a bad alias dropped", { filtro: { jugador: "Zeta", alias: -3, posiciones: ["BTN"] } }, { filtro: { jugador: "Zeta", alias: null, posiciones: ["BTN"] } }],
  ])("%s", (_caso, campos, esperado) => {
    expect(leerFotos({ r1: [{ id: "f1", nombre: "x", ...campos }] }).r1[0]).toMatchObject(esperado);
  });

  test("bad summary ids, empty lists, bad and repeated records go; 20 at most", () => {
    const veinticinco = Array.from({ length: 25 }, (_, i) => ({ id: `f${i}`, nombre: `n${i}` }));
    const leidas = leerFotos({ "r-1": [{ id: "f1" }], r2: [], r3: [{ id: "bad id" }, 4], r4: [{ id: "a" }, { id: "a", nombre: "otra" }], r5: veinticinco });
    expect(Object.keys(leidas)).toEqual(["r4", "r5"]);
    expect(leidas.r4).toHaveLength(1);
    expect(leidas.r5.map((f) => f.id)).toEqual(veinticinco.slice(0, 20).map((f) => f.id));
  });

  test("stored page data: only what the page reads, non-finite numbers null, bad entries dropped", () => {
    const datos = datosVacios();
    datos.valores.set("vpip", { valor: 23.5, oportunidades: 100 }).set("pfr", { valor: 1, oportunidades: 1 });
    datos.rangos.set("cbet_f", new Map([["trash", 3]]));
    datos.matrices.set("rfi|manos", new Map([["AKs", { manos: 4, valor: 4 }]]));
    datos.mixtas.set("rfi|manos", [{ mano: "AKs", accion: "R", tamano: 2.5, veces: 3 }]);
    const codigos = { celdas: ["vpip"], estadisticas: ["vpip"], propias: [], barras: ["cbet_f"], matrices: [{ codigo: "rfi", matriz: "manos" as const, clave: "rfi|manos" }] };
    const guardados = JSON.parse(JSON.stringify(guardarDatos(datos, codigos)));
    expect(guardados.valores).toEqual([["vpip", { valor: 23.5, oportunidades: 100 }]]);
    expect(guardados.mixtas).toEqual([["rfi|manos", [["AKs", "R", 2.5, 3]]]]);
    const leidos = datosDeGuardados(leerDatosGuardados(guardados)!);
    expect(leidos.rangos.get("cbet_f")?.get("trash")).toBe(3);
    expect(leidos.rangos.get("cbet_f")?.get("set")).toBe(0);
    expect(leidos.total).toBeNull();
    const malos = leerDatosGuardados({
      valores: [["a", { valor: "1", oportunidades: 2 }], ["b"], [3, {}]],
      rangos: [["c", [["trash", "x"]]]],
      mixtas: [["m", [["AKs", "R", null, 1], ["AKso", "R", 1, 1], ["AA", "RR", 1, 1]]]],
    });
    expect(malos).toEqual({ valores: [["a", { valor: null, oportunidades: 2 }]], rangos: [["c", [["trash", 0]]]], matrices: [], mixtas: [["m", [["AKs", "R", null, 1]]]] });
  });
});

describe("the saved computations store", () => {
  test("newest first; a 21st pushes out the oldest; the same name in other case replaces", () => {
    const almacen = almacenDePrueba();
    const fotos = almacenFotos(almacen);
    for (let i = 1; i <= 20; i++) expect(fotos.guardar("r1", foto(`f${i}`))).toEqual({ fuera: [] });
    expect(fotos.guardar("r1", foto("f21"))).toEqual({ fuera: ["f1"] });
    expect(fotos.lista("r1").map((f) => f.id).slice(0, 3)).toEqual(["f21", "f20", "f19"]);
    expect(fotos.guardar("r1", foto("nueva", "F5"), "es")).toEqual({ fuera: ["f5"] });
    expect(fotos.lista("r1")).toHaveLength(20);
    expect(fotos.lista("r1")[0].nombre).toBe("F5");
  });

  test("the older key is read while the newer is absent and removed at the next write", () => {
    const almacen = almacenDePrueba({ [kClaveFotosAnterior]: { r1: [{ id: "viejo", nombre: "v" }] } });
    const fotos = almacenFotos(almacen);
    expect(fotos.lista("r1").map((f) => f.id)).toEqual(["viejo"]);
    fotos.guardar("r1", foto("nuevo"));
    expect(almacen.datos.has(kClaveFotosAnterior)).toBe(false);
    expect(Object.keys(JSON.parse(almacen.datos.get(kClaveFotos) as string))).toEqual(["r1"]);
  });

  test("a store text that does not parse is empty", () => {
    const almacen = almacenDePrueba();
    almacen.datos.set(kClaveFotos, "{no");
    expect(almacenFotos(almacen).lista("r1")).toEqual([]);
  });

  test("a record that would make the store pass its limit is refused and not kept", () => {
    const almacen = almacenDePrueba();
    const fotos = almacenFotos(almacen, 2000);
    fotos.guardar("r1", foto("pequena"));
    const grande = { ...foto("grande"), descripcion: "ñ".repeat(300), filtro: { ...filtroPorDefecto("Hero"), jugador: "ж".repeat(200) } };
    const otra = { ...grande, id: "otra", nombre: "otra" };
    fotos.guardar("r1", grande);
    expect(fotos.guardar("r2", otra)).toEqual({ error: "dato demasiado grande para el almacen" });
    expect(Object.keys(JSON.parse(almacen.datos.get(kClaveFotos) as string))).toEqual(["r1"]);
    expect(fotos.lista("r2")).toEqual([]);
  });

  test("delete one or all; another window's write is read again", () => {
    const fotos = almacenFotos(localStorage);
    fotos.guardar("r1", foto("a"));
    fotos.guardar("r1", foto("b"));
    fotos.borrar("r1", "a");
    expect(fotos.lista("r1").map((f) => f.id)).toEqual(["b"]);
    let avisos = 0;
    const dejar = fotos.seguir(() => avisos++);
    guardadoFuera(kClaveFotos, { r1: [{ id: "c", nombre: "c" }] });
    dejar();
    expect([avisos, fotos.lista("r1").map((f) => f.id)]).toEqual([1, ["c"]]);
    fotos.borrar("r1", null);
    expect(fotos.lista("r1")).toEqual([]);
  });
});

describe("the panel cache", () => {
  test.each([
    [["vpip", { posiciones: ["BTN"] }, "cash", true, null], "1iwcdw21es4btd"],
    [["p:abc", { jugador: "Zeta ñ" }, "torneo", false, [{ a: 1 }, { b: 2 }]], "356a6s1cnjw8d"],
  ])("key of %j", (partes, clave) => {
    expect(clavePanel(partes)).toBe(clave);
  });

  test("entries of another date are ignored and replaced; 400 panel keys at most; the text is made when sent", () => {
    const almacen = almacenDePrueba({ [kClavePaneles]: { "r1:f1": { fecha: "d1", paneles: { k: { resumen: 1 } } }, malo: 3 } });
    const espejo = { producir: (): string => "", producidos: 0 };
    const paneles = cachePaneles({
      ...almacen,
      setItemPerezoso: (_clave: string, f: () => string) => {
        espejo.producir = () => (espejo.producidos++, f());
      },
    });
    expect(paneles.leer("r1", "f1", "d1", "k", "resumen")).toBe(1);
    expect(paneles.leer("r1", "f1", "d2", "k", "resumen")).toBeUndefined();
    for (let i = 0; i < 401; i++) paneles.escribir("r1", "f1", "d2", `k${i}`, "resumen", i);
    expect(paneles.leer("r1", "f1", "d2", "k0", "resumen")).toBeUndefined();
    expect(paneles.leer("r1", "f1", "d2", "k400", "resumen")).toBe(400);
    expect(espejo.producidos).toBe(0);
    const guardado = JSON.parse(espejo.producir());
    expect(Object.keys(guardado)).toEqual(["r1:f1"]);
    expect(Object.keys(guardado["r1:f1"].paneles)).toHaveLength(400);
  });

  test("a saved computation that leaves the list, or is deleted, takes its panels along", () => {
    const fecha = (id: string) => fotosResumenes.lista("r9").find((f) => f.id === id)?.fecha as string;
    guardarFoto("r9", foto("f0"));
    guardarFoto("r9", foto("f1"));
    panelesResumenes.escribir("r9", "f0", fecha("f0"), "k", "resumen", 1);
    panelesResumenes.escribir("r9", "f1", fecha("f1"), "k", "resumen", 2);
    for (let i = 2; i <= 20; i++) guardarFoto("r9", foto(`f${i}`));
    expect(panelesResumenes.leer("r9", "f0", "2026-12-14T10:00:00.000Z", "k", "resumen")).toBeUndefined();
    expect(panelesResumenes.leer("r9", "f1", "2026-12-14T10:00:00.000Z", "k", "resumen")).toBe(2);
    borrarFoto("r9", "f1");
    expect(panelesResumenes.leer("r9", "f1", "2026-12-14T10:00:00.000Z", "k", "resumen")).toBeUndefined();
    expect(fotosResumenes.lista("r9").map((f) => f.id)).not.toContain("f1");
  });

  test("a bad stored value is an empty cache", () => {
    const almacen = almacenDePrueba();
    almacen.datos.set(kClavePaneles, "[1");
    expect(cachePaneles(almacen).leer("r1", "f1", "d", "k", "p")).toBeUndefined();
  });
});
