import { beforeEach, describe, expect, test, vi } from "vitest";

import { almacenado, guardadoFuera } from "../filtros/almacen";

// No command is answered: the store and the document reach the back end only to compile formulas.
vi.mock("../../../src/nucleo/puente", async (original) => ({
  ...(await original<object>()),
  invocar: vi.fn(async () => {
    throw new Error("sin programa");
  }),
}));

const { cargarPropias, kClavePropias, listaPropias, nuevaPropia } = await import("../../../src/estadisticas/propias");
const { fijarIdiomaActual } = await import("../../../src/textos/traducir");
const { almacenResumenes, kClaveResumenes, leerEstadoResumenes } = await import("../../../src/resumenes/almacen");
const { documentoResumen, importarDocumentoResumen } = await import("../../../src/resumenes/documento");
const { leerResumen } = await import("../../../src/resumenes/modelo");
const { ejemploResumen, hashTexto } = await import("../../../src/resumenes/plantillas");
const { nuevaCondicionAccion } = await import("../../../src/filtros/acciones");
const { filtroPorDefecto } = await import("../../../src/filtros/filtro");
type EstadisticaPropia = import("../../../src/estadisticas/propias").EstadisticaPropia;
type DocumentoResumen = import("../../../src/resumenes/modelo").DocumentoResumen;

function sembrarPropias(lista: unknown[]) {
  localStorage.setItem(kClavePropias, JSON.stringify(lista));
  cargarPropias();
}

const resumenCon = (id: string, nombre: string, codigos: string[] = []) =>
  leerResumen({ id, nombre, paginas: [{ id: "p", filas: [codigos.map((codigo) => ({ tipo: "stat", codigo }))] }] }) as DocumentoResumen;

beforeEach(() => {
  localStorage.clear();
  fijarIdiomaActual("es");
  cargarPropias();
});

describe("the example", () => {
  test("its signature hashes the texts it read (golden value, Spanish)", () => {
    expect(hashTexto("")).toBe((5381).toString(36));
    expect(hashTexto("ab")).toBe((((5381 * 33) ^ 97) * 33 ^ 98).toString(36));
    expect(ejemploResumen("e").resumen.ejemploFirma).toBe("12-16msbxq");
  });

  test("an empty store holds just the example, active, with its three statistics bound and hidden", () => {
    const almacen = almacenResumenes();
    const { lista, activo } = almacen.estado.value;
    expect(lista.map((r) => [r.ejemplo, r.nombre])).toEqual([[12, "Ejemplo de resumen"]]);
    expect(activo).toBe(lista[0].id);
    expect(lista[0].paginas.map((p) => p.separador)).toEqual([false, false, false, false, true, false]);
    expect(listaPropias.value.map((p) => [p.id, p.resumen, p.visible, p.tipo])).toEqual([
      ["ejmixtoflop", lista[0].id, false, "filtros"],
      ["ejmixtoresp", lista[0].id, false, "filtros"],
      ["ejmixtoturn", lista[0].id, false, "filtros"],
    ]);
    expect(listaPropias.value[2].hecho.acciones[0]).toMatchObject({ calle: 2, rival: false, tipos: ["bet"], momento: "primera", hace: true });
  });

  test.each([
    ["text that is not JSON", "{lista"],
    ["an empty list", JSON.stringify({ lista: [], activo: "x" })],
    ["no summary that reads", JSON.stringify({ lista: [1, "a", null] })],
  ])("%s gives the example alone", (_caso, texto) => {
    localStorage.setItem(kClaveResumenes, texto);
    expect(almacenResumenes().estado.value.lista.map((r) => r.ejemplo)).toEqual([12]);
  });

  test("a language change rebuilds the example under its id; an unchanged one is kept as stored", () => {
    const almacen = almacenResumenes();
    const id = almacen.estado.value.lista[0].id;
    const editado = { ...almacen.estado.value.lista[0], minMuestra: 50 };
    almacen.sustituir(editado);
    expect(almacen.estado.value.lista[0].minMuestra).toBe(50);
    fijarIdiomaActual("en");
    almacen.cargar();
    const [ejemplo] = almacen.estado.value.lista;
    expect([ejemplo.id, ejemplo.nombre, ejemplo.minMuestra]).toEqual([id, "Sample summary", 20]);
    expect(ejemplo.ejemploFirma).not.toBe("12-16msbxq");
    expect(listaPropias.value.map((p) => p.nombre)).toEqual(["Flop bet", "Flop raise", "Turn bet"]);
  });

  test("an older example version or a second example is mended on load", () => {
    const viejo = { ...ejemploResumen("viejo").resumen, ejemplo: 11 };
    const otro = { ...ejemploResumen("otro").resumen };
    localStorage.setItem(kClaveResumenes, JSON.stringify({ lista: [viejo, otro], activo: "otro" }));
    const { lista, activo } = almacenResumenes().estado.value;
    expect(lista.map((r) => [r.id, r.ejemplo])).toEqual([["viejo", 12], ["otro", 0]]);
    expect(activo).toBe("otro");
  });
});

describe("the stored list", () => {
  test("a save writes the normalised compact list with the example first", () => {
    localStorage.setItem(
      kClaveResumenes,
      JSON.stringify({
        lista: [
          { id: "mio", nombre: "Mío", minMuestra: 5000, paginas: [...Array.from({ length: 70 }, (_, i) => ({ id: `p${i}`, filas: [[{ tipo: "stat", codigo: "vpip", tamano: 30, span: 40, muestra: true }]] }))] },
          { id: "mio", nombre: "Copia" },
        ],
        activo: "nadie",
      }),
    );
    const almacen = almacenResumenes();
    const { lista, activo } = almacen.estado.value;
    expect(lista.map((r) => r.nombre)).toEqual(["Ejemplo de resumen", "Mío", "Copia"]);
    expect(lista[2].id).not.toBe("mio");
    expect(activo).toBe(lista[0].id);
    almacen.elegir("mio");
    const guardado = almacenado(kClaveResumenes) as { lista: Record<string, unknown>[]; activo: string };
    expect(guardado.activo).toBe("mio");
    expect(guardado.lista[0]).toMatchObject({ ejemplo: 12, ejemploFirma: "12-16msbxq" });
    const mio = guardado.lista[1] as { minMuestra: number; paginas: { filas: unknown[][] }[] };
    expect(mio.minMuestra).toBe(20);
    expect(mio.paginas).toHaveLength(60);
    expect(mio.paginas[0].filas[0][0]).toEqual({ tipo: "stat", codigo: "vpip" });
    const texto = localStorage.getItem(kClaveResumenes) as string;
    for (const porDefecto of ['"muestra":true', '"rejilla":true', '"alinear":"centro"', '"tamano":30']) {
      expect(texto).not.toContain(porDefecto);
    }
  });

  test("a save leaves the text to the settings mirror, which produces it when it reads or sends it", () => {
    const producir: (() => string)[] = [];
    const almacen = almacenResumenes({
      getItem: () => null,
      setItem: () => {
        throw new Error("serialised at the save");
      },
      setItemPerezoso: (clave, texto) => clave === kClaveResumenes && producir.push(texto),
    });
    almacen.anadir(resumenCon("mio", "Mío", ["vpip"]));
    expect(producir).toHaveLength(1);
    const guardado = JSON.parse(producir[0]()) as { lista: { nombre: string }[]; activo: string };
    expect([guardado.lista.map((r) => r.nombre), guardado.activo]).toEqual([["Ejemplo de resumen", "Mío"], "mio"]);
  });

  test("a summary saved again with one changed page: that page is read again, the rest kept as the same records", () => {
    const almacen = almacenResumenes();
    almacen.anadir(resumenCon("mio", "Mío", ["vpip", "pfr"]));
    const antes = almacen.estado.value.lista[1];
    const pagina = structuredClone(antes.paginas[0]);
    Object.assign(pagina.filas[0][1], { codigo: "mal código", fondo: "azul", span: 9 });
    const extra = { ...pagina, id: "p", nombre: "Otra" };
    almacen.sustituir({ ...antes, paginas: [antes.paginas[0], pagina, extra] });
    const [primera, segunda, tercera] = almacen.estado.value.lista[1].paginas;
    expect(primera).toBe(antes.paginas[0]);
    expect(segunda.filas[0][0]).toBe(pagina.filas[0][0]);
    expect(segunda.filas[0][1]).toMatchObject({ codigo: "", fondo: null, span: 1 });
    expect(tercera.id).not.toBe("p");
    expect(leerEstadoResumenes(almacenado(kClaveResumenes)).lista).toEqual(almacen.estado.value.lista);
  });

  test("a cell kept from the list is not read again nor changed in place: one that no longer fits is copied", () => {
    const almacen = almacenResumenes();
    const filas = [[{ tipo: "texto", texto: "ancha", span: 2 }, {}], [{ tipo: "stat", codigo: "vpip" }, {}]];
    almacen.anadir(leerResumen({ id: "mio", nombre: "Mío", paginas: [{ id: "p", filas }] }) as DocumentoResumen);
    const antes = almacen.estado.value.lista[1];
    const [[ancha], [vpip]] = antes.paginas[0].filas;
    almacen.sustituir({ ...antes, paginas: [{ ...antes.paginas[0], filas: [[ancha], [vpip]], anchos: [0] }] });
    const despues = almacen.estado.value.lista[1].paginas[0];
    expect(despues.filas[1][0]).toBe(vpip);
    expect(despues.filas[0][0]).toMatchObject({ texto: "ancha", span: 1 });
    expect(ancha.span).toBe(2);
    expect(leerEstadoResumenes(almacenado(kClaveResumenes)).lista).toEqual(almacen.estado.value.lista);
  });

  test("new, duplicate with unique names, cut to 35 before the suffix", () => {
    const almacen = almacenResumenes();
    const nuevo = almacen.nuevo() as string;
    const copia = almacen.duplicar(nuevo) as string;
    almacen.duplicar(nuevo);
    const largo = almacenResumenes().estado.value.lista.find((r) => r.id === nuevo) as DocumentoResumen;
    almacen.sustituir({ ...largo, nombre: "N".repeat(40) });
    almacen.duplicar(nuevo);
    almacen.duplicar(nuevo);
    const { lista, activo } = almacen.estado.value;
    expect(lista.map((r) => r.nombre).slice(1)).toEqual(["N".repeat(40), "Mi resumen (2)", "Mi resumen (3)", "N".repeat(35), `${"N".repeat(35)} (2)`]);
    expect(activo).toBe(lista[5].id);
    expect(lista.find((r) => r.id === copia)?.paginas.map((p) => p.nombre)).toEqual(["General", "Flop"]);
  });

  test("refused at 30 summaries", () => {
    const almacen = almacenResumenes();
    for (let i = 0; i < 29; i++) expect(almacen.nuevo()).not.toBeNull();
    expect(almacen.nuevo()).toBeNull();
    expect(almacen.duplicar(almacen.estado.value.lista[1].id)).toBeNull();
    expect(almacen.estado.value.lista).toHaveLength(30);
  });

  test("a duplicate owns copies of its bound statistics; deleting takes them away; the example and the last stay", () => {
    const almacen = almacenResumenes();
    const ejemplo = almacen.estado.value.lista[0].id;
    expect(almacen.borrar(ejemplo)).toBe(false);
    const copia = almacen.duplicar(ejemplo) as string;
    const duplicado = almacen.estado.value.lista.find((r) => r.id === copia) as DocumentoResumen;
    expect(duplicado.ejemplo).toBe(0);
    const propiasCopia = listaPropias.value.filter((p) => p.resumen === copia);
    expect(propiasCopia).toHaveLength(3);
    const codigos = duplicado.paginas[3].filas[6].filter((c) => c.tipo === "matriz").map((c) => c.codigo);
    expect(codigos).toEqual(propiasCopia.map((p) => `p:${p.id}`));
    expect(almacen.borrar(copia)).toBe(true);
    expect(listaPropias.value.filter((p) => p.resumen === copia)).toEqual([]);
    expect(almacen.estado.value.lista).toHaveLength(1);
  });

  test("another window's write is read again", () => {
    const almacen = almacenResumenes();
    const ejemplo = almacen.estado.value.lista[0];
    guardadoFuera(kClaveResumenes, { lista: [ejemplo, { id: "fuera", nombre: "De otra ventana" }], activo: "fuera" });
    expect(almacen.estado.value.activo).toBe("fuera");
    expect(almacen.estado.value.lista[1].nombre).toBe("De otra ventana");
  });
});

describe("summary file", () => {
  const formula = (id: string, texto: string): EstadisticaPropia => ({ ...nuevaPropia("formula"), id, nombre: id, formula: texto });
  const filtros = (id: string, extra: Partial<EstadisticaPropia> = {}): EstadisticaPropia => ({ ...nuevaPropia("filtros"), id, nombre: id, ...extra });

  test("carries the statistics the cells name down their formula chains, in the list's order", () => {
    sembrarPropias([filtros("c"), formula("a", "[#b] + 1"), filtros("otra"), formula("b", "[#c] * 2")]);
    const texto = documentoResumen(resumenCon("r1", "Mío", ["p:a"]), listaPropias.value, new Date(Date.UTC(2026, 0, 2)));
    const documento = JSON.parse(texto);
    expect(texto.split("\n")[1]).toBe(' "formato": "talvex-tracker-resumen",');
    expect([documento.version, documento.exportado]).toEqual([1, "2026-01-02T00:00:00.000Z"]);
    expect(documento.propias.map((p: { id: string }) => p.id)).toEqual(["c", "a", "b"]);
    expect(documento.propias[1]).toEqual({ id: "a", nombre: "a", tipo: "formula", formula: "[#b] + 1", formato: "numero", decimales: 1 });
  });

  test("filters are compacted keeping the false values that mean something", () => {
    const accion = { ...nuevaCondicionAccion(), hace: false, allIn: false, momento: "primera" as const };
    const otra = { ...nuevaCondicionAccion(), hace: true, momento: "cualquiera" as const };
    const oportunidad = { ...filtroPorDefecto("Zeta"), showdown: false, acciones: [accion, otra] };
    sembrarPropias([filtros("f", { oportunidad })]);
    const [propia] = JSON.parse(documentoResumen(resumenCon("r1", "Mío", ["p:f"]), listaPropias.value)).propias;
    expect(propia.oportunidad).toEqual({
      showdown: false,
      acciones: [
        { calle: 1, tipos: ["bet"], allIn: false, momento: "primera", hace: false },
        { calle: 1, tipos: ["bet"] },
      ],
    });
    expect(propia.hecho).toEqual({});
  });

  test("an exported summary comes back with new statistics of its own, remapped cells, a unique name, active", async () => {
    sembrarPropias([filtros("c"), formula("a", "[#c] / 2")]);
    const almacen = almacenResumenes();
    const original = resumenCon("r1", "Mi resumen", ["p:a", "p:c", "vpip"]);
    almacen.anadir(original);
    const texto = documentoResumen(original, listaPropias.value);
    const progreso: number[] = [];
    const resultado = await importarDocumentoResumen(texto, almacen, (f) => progreso.push(f));
    expect(progreso).toEqual([0.02, 0.1, 0.9]);
    if (!("resumen" in resultado)) throw new Error(resultado.error);
    const nuevas = listaPropias.value.filter((p) => p.resumen === resultado.resumen.id);
    expect(nuevas).toHaveLength(2);
    expect(listaPropias.value).toHaveLength(5 + 2);
    const [c, a] = nuevas;
    expect(a.formula).toBe(`[#${c.id}] / 2`);
    expect(resultado.resumen.paginas[0].filas[0].map((x) => x.codigo)).toEqual([`p:${a.id}`, `p:${c.id}`, "vpip"]);
    expect(resultado.resumen.nombre).toBe("Mi resumen (2)");
    expect(almacen.estado.value.activo).toBe(resultado.resumen.id);
  });

  test("progress over 250 statistics", async () => {
    const almacen = almacenResumenes();
    const propias = Array.from({ length: 250 }, (_, i) => ({ id: `s${i}`, nombre: `s${i}` }));
    const texto = JSON.stringify({ formato: "talvex-tracker-resumen", version: 1, resumen: { nombre: "X" }, propias });
    const progreso: number[] = [];
    await importarDocumentoResumen(texto, almacen, (f) => progreso.push(f));
    expect(progreso.map((f) => Number(f.toFixed(4)))).toEqual([0.02, 0.1, 0.42, 0.74, 0.9]);
  });

  test.each([
    ["json", () => "{"],
    ["formato", () => JSON.stringify({ formato: "talvex-tracker-hud", version: 1, resumen: {} })],
    ["formato", () => JSON.stringify([1])],
    ["version", () => JSON.stringify({ formato: "talvex-tracker-resumen", version: "1", resumen: {} })],
    ["version", () => JSON.stringify({ formato: "talvex-tracker-resumen", version: 2, resumen: {} })],
    ["vacio", () => JSON.stringify({ formato: "talvex-tracker-resumen", version: 1, resumen: [] })],
    ["propias", () => JSON.stringify({ formato: "talvex-tracker-resumen", version: 1, resumen: {}, propias: Array.from({ length: 5001 }, (_, i) => ({ id: `p${i}`, nombre: "x" })) })],
  ])("stops with %s", async (codigo, texto) => {
    const almacen = almacenResumenes();
    expect(await importarDocumentoResumen(texto(), almacen)).toEqual({ error: codigo });
    expect(almacen.estado.value.lista).toHaveLength(1);
  });

  test("stops with resumenes at 30 summaries, storing no statistic", async () => {
    const almacen = almacenResumenes();
    for (let i = 0; i < 29; i++) almacen.nuevo();
    const antes = listaPropias.value.length;
    const texto = JSON.stringify({ formato: "talvex-tracker-resumen", version: 1, resumen: {}, propias: [{ id: "a", nombre: "a" }] });
    expect(await importarDocumentoResumen(texto, almacen)).toEqual({ error: "resumenes" });
    expect(listaPropias.value).toHaveLength(antes);
  });
});
