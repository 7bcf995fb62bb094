// The summaries section of the real program over a generated history, with a summary stored out of range before
// the program starts: the example summary's preflop sheet shows the back end's total row (value with the cell's
// decimals, opportunities as subscript and in the tooltip), and a new summary is created, stored, and deleted in
// two clicks with its saved computations; a whole computation saved under a name is offered and shown without
// asking the back end, then deleted, and a cancelled one stores nothing; the export sends the summary's document
// and the import cancelled changes nothing (the headless dialogs cancel); a statistic cell opens its detail beside
// the sheet; the editor turns typed keys into text cells, undoes them, ignores keys typed in its fields, and tabs
// all deleted leave no tab bar; after a save the stored list is normalised, the example first.
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";

import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { abrirNavegador, cargarArranque, esperar, iniciarPrograma, type Programa, registrar } from "../programa";

let navegador: Browser;
let programa: Programa;
let pagina: Page;
let carpeta: string;
let registro: string[];
const respuestas: { comando: string; args: Record<string, unknown>; respuesta: Promise<unknown> }[] = [];

const kClaveResumenes = "talvex-tracker.resumenes.v1";
const kClaveFotos = "talvex-tracker.resumenes-fotos.v2";
const kClavePropias = "talvex-tracker.estadisticas-propias.v1";

// Stored by an older or foreign writer: a minimum sample, a cell size and span and a page count out of range.
const kFueraDeRango = {
  lista: [
    {
      id: "fuera",
      nombre: "Fuera de rango",
      minMuestra: 5000,
      tamano: 12,
      paginas: Array.from({ length: 70 }, (_, i) => ({
        id: `p${i}`,
        nombre: `Hoja ${i + 1}`,
        filas: [[{ tipo: "stat", codigo: "vpip", tamano: 30, span: 40, muestra: true, rejilla: true, alinear: "centro" }, {}]],
      })),
    },
  ],
  activo: "",
};

type Celda = Record<string, unknown>;
interface Guardado {
  id: string;
  nombre: string;
  ejemplo?: number;
  ejemploFirma?: string;
  minMuestra?: number;
  paginas: { nombre?: string; filas: Celda[][]; vistas?: unknown[] }[];
}
const guardados = () => (JSON.parse(programa.almacenado(kClaveResumenes) ?? '{"lista":[]}') as { lista: Guardado[] }).lista;
const guardado = (nombre: string) => guardados().find((r) => r.nombre === nombre);

interface Fila {
  grupo: string | null;
  estadisticas: ({ porcentaje: number | null; oportunidades: number } | null)[];
}

beforeAll(async () => {
  carpeta = mkdtempSync(join(tmpdir(), "talvex-resumenes-vistas-"));
  const dev = process.env.TALVEX_DEV ?? join(dirname(process.env.TALVEX_TRACKER ?? ""), "../../tools/talvex-dev");
  execFileSync(dev, ["generar", "--manos", "400", "--semilla", "47", carpeta], { stdio: "ignore" });
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador, {
    preparar: (datos) => {
      mkdirSync(join(datos, "almacen"));
      writeFileSync(join(datos, "almacen", `${kClaveResumenes}.json`), JSON.stringify(kFueraDeRango));
    },
  });
  const primera = await programa.abrir("main");
  await cargarArranque(primera);
  await primera.evaluate(
    (ruta) => (window as unknown as { arranque: { invocar(c: string, a: unknown): Promise<unknown> } }).arranque.invocar("importar_carpeta", { ruta }),
    carpeta,
  );
  await primera.close();
  pagina = await programa.contexto.newPage();
  registro = registrar(pagina);
  pagina.on("request", (r) => {
    const comando = /\/ipc\/([a-z_]+)$/.exec(r.url())?.[1];
    if (!comando || comando.startsWith("almacen_")) return;
    const respuesta = r.response().then((res) => (res && res.ok() ? res.json() : null)).catch(() => null);
    respuestas.push({ comando, args: JSON.parse(r.postData() ?? "{}") as Record<string, unknown>, respuesta });
  });
  await pagina.goto(`${programa.origen}/`);
  await pagina.getByText(/^\d+ manos en la base$/).waitFor();
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
  rmSync(carpeta, { recursive: true, force: true });
});

const seccion = (nombre: string) =>
  pagina.getByRole("navigation", { name: "Secciones" }).getByRole("button", { name: nombre, exact: true }).click();
const selector = () => pagina.getByRole("combobox", { name: "Resumen", exact: true });
const opciones = () => selector().locator("option").allInnerTexts();

describe("the summaries section", () => {
  it("computes the example's preflop sheet from the back end's total row", async () => {
    await seccion("Resúmenes");
    await expect.poll(opciones).toEqual(["Ejemplo de resumen", "Fuera de rango"]);
    await pagina.getByRole("navigation", { name: "Páginas" }).getByRole("heading", { name: "Tus hojas" }).waitFor();
    await pagina.getByRole("navigation", { name: "Páginas" }).getByRole("button", { name: "Preflop" }).click();

    const vpip = pagina.locator("table.hoja-resumen td[title^='VPIP · ']");
    await vpip.waitFor();
    await esperar(() => respuestas.some((r) => r.comando === "informe"), "the page's report\n" + registro.join("\n"));
    const catalogo = (await respuestas.find((r) => r.comando === "estadisticas")?.respuesta) as { codigo: string }[];
    const filas = (await respuestas.filter((r) => r.comando === "informe").at(-1)?.respuesta) as Fila[];
    const total = filas.at(-1) as Fila;
    const e = total.estadisticas[catalogo.findIndex((c) => c.codigo === "vpip")];
    expect(e?.porcentaje).not.toBeNull();
    const oportunidades = new Intl.NumberFormat("es", { maximumFractionDigits: 0 }).format(e?.oportunidades ?? 0);
    const valor = new Intl.NumberFormat("es", { minimumFractionDigits: 0, maximumFractionDigits: 0 }).format(e?.porcentaje ?? 0);
    expect(await vpip.getAttribute("title")).toBe(`VPIP · ${oportunidades} oportunidades`);
    expect(await vpip.innerText()).toBe(`${valor}${oportunidades}`);
    expect(await vpip.locator("sub").innerText()).toBe(oportunidades);
    // Text cells are drawn as written; the hand count has no opportunities.
    await pagina.locator("table.hoja-resumen td", { hasText: "PREFLOP" }).first().waitFor();
    expect(await pagina.locator("table.hoja-resumen td[title='Manos']").count()).toBe(1);

    // The tabs of the postflop sheet, the first one selected.
    await pagina.getByRole("navigation", { name: "Páginas" }).getByRole("button", { name: "Postflop" }).click();
    const pestanas = pagina.getByRole("tablist", { name: "Pestañas de filtro" }).getByRole("tab");
    await expect.poll(() => pestanas.count()).toBeGreaterThan(1);
    expect(await pestanas.first().getAttribute("aria-selected")).toBe("true");
    await pestanas.nth(1).click();
    expect(await pestanas.nth(1).getAttribute("aria-selected")).toBe("true");
    // The example cannot be deleted.
    expect(await pagina.getByRole("button", { name: "Borrar", exact: true }).isDisabled()).toBe(true);
  });

  // Before any whole computation: the example's later pages are not cached yet, so the run asks the back end.
  it("a computation cancelled while it runs and an import cancelled in its dialog change nothing", async () => {
    const fotosAntes = programa.almacenado(kClaveFotos);
    await pagina.getByRole("button", { name: "Guardar cálculo…" }).click();
    await pagina.getByRole("textbox", { name: "Nombre del cálculo" }).fill("Cancelado");
    await pagina.getByRole("button", { name: "Calcular y guardar" }).click();
    await pagina.getByRole("toolbar", { name: "Resúmenes" }).getByRole("button", { name: "Cancelar" }).click();
    await pagina.getByRole("button", { name: "Guardar cálculo…" }).waitFor();
    expect(await pagina.getByRole("combobox", { name: "Cálculo" }).locator("option").allInnerTexts()).toEqual(["Al momento"]);
    expect(programa.almacenado(kClaveFotos)).toBe(fotosAntes);
    expect(await pagina.getByRole("alert").count()).toBe(0);

    const listaAntes = programa.almacenado(kClaveResumenes);
    const antes = respuestas.length;
    await pagina.getByRole("button", { name: "Importar…" }).click();
    await esperar(() => respuestas.slice(antes).some((r) => r.comando === "importar_resumen"), "the import's dialog");
    expect(await respuestas.slice(antes).find((r) => r.comando === "importar_resumen")?.respuesta).toBeNull();
    expect(programa.almacenado(kClaveResumenes)).toBe(listaAntes);
    expect(await pagina.getByRole("status").count()).toBe(0);
  });

  it("creates a new summary, stores it, and deletes it in two clicks with its saved computations", async () => {
    await pagina.getByRole("button", { name: "Nuevo resumen" }).click();
    await expect.poll(opciones).toEqual(["Ejemplo de resumen", "Fuera de rango", "Mi resumen"]);
    expect(await selector().inputValue()).not.toBe("");
    await esperar(() => guardado("Mi resumen") !== undefined, "the new summary stored");
    const id = guardado("Mi resumen")?.id as string;

    await pagina.getByRole("button", { name: "Guardar cálculo…" }).click();
    await pagina.getByRole("textbox", { name: "Nombre del cálculo" }).fill("Del nuevo");
    await pagina.getByRole("button", { name: "Calcular y guardar" }).click();
    await pagina.getByText(/^Guardado el /).waitFor();
    await esperar(() => id in (JSON.parse(programa.almacenado(kClaveFotos) ?? "{}") as object), "the new summary's computation stored");

    const borrar = pagina.getByRole("button", { name: "Borrar", exact: true });
    await borrar.click();
    await pagina.getByRole("button", { name: "¿Borrar?" }).click();
    await expect.poll(opciones).toEqual(["Ejemplo de resumen", "Fuera de rango"]);
    await esperar(() => guardado("Mi resumen") === undefined, "the summary gone from the store");
    await esperar(() => !(id in (JSON.parse(programa.almacenado(kClaveFotos) ?? "{}") as object)), "its computations gone from the store");
    await selector().selectOption({ label: "Ejemplo de resumen" });
    await pagina.getByRole("navigation", { name: "Páginas" }).getByRole("button", { name: "Preflop" }).waitFor();
  });

  it("saves a whole computation under a name and reopens it; export sends the summary's document", async () => {
    await pagina.getByRole("button", { name: "Guardar cálculo…" }).click();
    const nombre = pagina.getByRole("textbox", { name: "Nombre del cálculo" });
    await nombre.fill("Mi sesión");
    await pagina.getByRole("button", { name: "Calcular y guardar" }).click();
    await pagina.getByText(/^Guardado el /).waitFor();
    const calculo = pagina.getByRole("combobox", { name: "Cálculo" });
    await expect.poll(() => calculo.locator("option").allInnerTexts()).toEqual(["Al momento", "Mi sesión"]);
    await esperar(() => (programa.almacenado(kClaveFotos) ?? "").includes("Mi sesión"), "the stored computation");
    const fotos = JSON.parse(programa.almacenado(kClaveFotos) ?? "{}") as Record<string, { nombre: string; paginas: Record<string, unknown> }[]>;
    const [lista] = Object.values(fotos);
    expect(lista.map((f) => f.nombre)).toEqual(["Mi sesión"]);
    expect(Object.keys(lista[0].paginas)).toContain("ejpreflop|");
    // The saved numbers are shown again without asking the back end.
    const antes = respuestas.length;
    await pagina.getByRole("navigation", { name: "Páginas" }).getByRole("button", { name: "Preflop" }).click();
    await pagina.locator("table.hoja-resumen td[title^='VPIP · ']").waitFor();
    expect(respuestas.slice(antes).filter((r) => r.comando.startsWith("informe"))).toEqual([]);
    await pagina.getByRole("button", { name: "Borrar este cálculo" }).click();
    await expect.poll(() => calculo.locator("option").allInnerTexts()).toEqual(["Al momento"]);
    await esperar(() => !(programa.almacenado(kClaveFotos) ?? "").includes("Mi sesión"), "the computation gone from the store");

    const exportados = respuestas.length;
    await pagina.getByRole("button", { name: "Exportar" }).click();
    await esperar(() => respuestas.slice(exportados).some((r) => r.comando === "exportar_resumen"), "the export");
    const { args } = respuestas.slice(exportados).find((r) => r.comando === "exportar_resumen")!;
    expect(args.nombre).toBe("Ejemplo de resumen");
    expect(JSON.parse(args.contenido as string)).toMatchObject({ formato: "talvex-tracker-resumen", version: 1, resumen: { nombre: "Ejemplo de resumen" } });
    expect(await pagina.getByText(/exportado\.$/).count()).toBe(0);
  });

});

describe("the statistic detail beside the sheet", () => {
  const panel = () => pagina.getByRole("region", { name: "Detalle de la estadística" });

  it("a value cell opens its detail under the shown filter; a custom statistic's matrix opens its own", async () => {
    await pagina.getByRole("navigation", { name: "Páginas" }).getByRole("button", { name: "Preflop" }).click();
    await pagina.locator("table.hoja-resumen td[title^='VPIP · ']").click();
    await panel().getByRole("heading", { name: "VPIP" }).waitFor();
    await panel().getByRole("tablist").waitFor();
    await panel().getByRole("button", { name: "Cerrar" }).click();
    await panel().waitFor({ state: "detached" });

    // General codes have no detail.
    await pagina.locator("table.hoja-resumen td[title='Manos']").click();
    expect(await panel().count()).toBe(0);

    await pagina.getByRole("navigation", { name: "Páginas" }).getByRole("button", { name: "Rangos" }).click();
    await pagina.locator("table.hoja-resumen td[title^='Apuesta en el flop']").click();
    await panel().getByRole("heading", { name: "Apuesta en el flop" }).waitFor();
    await panel().getByRole("button", { name: "Cerrar" }).click();
  });
});

describe("the editor", () => {
  const celdaGeneral = (fila: number, columna: number) => pagina.locator(`table.hoja-resumen tr:nth-child(${fila}) > td:nth-child(${columna})`);
  const fila2 = () => guardado("Mi resumen")?.paginas[0].filas[1] ?? [];

  it("typed keys make text cells of the selection, Ctrl+Z restores them (after a toolbar button too), keys typed without a pause all reach the cell, and keys typed in a field touch no cell", async () => {
    await pagina.getByRole("button", { name: "Nuevo resumen" }).click();
    await esperar(() => guardado("Mi resumen") !== undefined, "the new summary stored");
    await pagina.getByRole("button", { name: "Editar" }).click();
    await pagina.getByRole("button", { name: "Terminar" }).waitFor();
    expect(await selector().isDisabled()).toBe(true);
    await pagina.getByRole("grid", { name: "General" }).waitFor();

    await celdaGeneral(2, 2).click();
    await celdaGeneral(2, 4).click({ modifiers: ["Shift"] });
    expect(await pagina.locator("table.hoja-resumen td[aria-selected='true']").count()).toBe(3);
    await pagina.keyboard.press("7");
    await esperar(() => fila2().filter((c) => c.tipo === "texto" && c.texto === "7").length === 3, "three text cells 7 stored");
    expect(fila2().slice(1)).toEqual(Array(3).fill({ tipo: "texto", texto: "7", alinear: "izquierda" }));
    // The caret waits in the cell's text field.
    expect(await pagina.getByRole("textbox", { name: "Texto", exact: true }).inputValue()).toBe("7");

    await celdaGeneral(1, 1).click();
    await pagina.keyboard.press("Control+z");
    await esperar(() => fila2()[1]?.tipo === "stat", "the cells restored");
    expect(fila2().slice(1).map((c) => [c.tipo, c.codigo])).toEqual([
      ["stat", "vpip"],
      ["stat", "pfr"],
      ["stat", "3bet"],
    ]);

    // A toolbar button keeps the focus, and the keys still act on the sheet.
    await celdaGeneral(2, 2).click();
    await pagina.getByRole("button", { name: "Negrita", exact: true }).click();
    await esperar(() => fila2()[1]?.negrita === true, "the cell made bold");
    await pagina.keyboard.press("Control+z");
    await esperar(() => fila2()[1]?.negrita === undefined, "the bold undone");

    // Keys typed into a field of the section are the field's.
    await celdaGeneral(2, 2).click();
    const antes = programa.almacenado(kClaveResumenes);
    await pagina.getByRole("searchbox", { name: "Buscar estadística…" }).click();
    await pagina.keyboard.type("7x");
    expect(await pagina.getByRole("searchbox", { name: "Buscar estadística…" }).inputValue()).toBe("7x");
    await pagina.keyboard.press("Backspace");
    await pagina.keyboard.press("Backspace");
    expect(programa.almacenado(kClaveResumenes)).toBe(antes);
    expect(fila2()[1]).toMatchObject({ tipo: "stat", codigo: "vpip" });

    // Keys typed without a pause all reach the cell: the first makes it text, the caret is in its field for the next.
    await celdaGeneral(1, 2).click();
    await pagina.keyboard.type("abcd");
    const titulo = () => String(guardado("Mi resumen")?.paginas[0].filas[0][1]?.texto ?? "");
    await esperar(() => titulo().endsWith("d"), "the typed text stored");
    expect(titulo()).toBe("abcd");
  });

  it("tabs added and all deleted leave no tab bar", async () => {
    const pestanas = () => pagina.getByRole("tablist", { name: "Pestañas de filtro" });
    await pagina.getByRole("button", { name: "+ Pestaña" }).click();
    await expect.poll(() => pestanas().getByRole("tab").allInnerTexts()).toEqual(["Total", "Pestaña 2"]);
    expect(await pestanas().getByRole("tab", { name: "Pestaña 2" }).getAttribute("aria-selected")).toBe("true");
    for (const queda of [["Total"], []]) {
      await pagina.getByRole("button", { name: "Borrar pestaña" }).click();
      await pagina.getByRole("button", { name: "¿Borrar?" }).click();
      await esperar(() => guardado("Mi resumen")?.paginas[0].vistas?.length === queda.length || (queda.length === 0 && !guardado("Mi resumen")?.paginas[0].vistas), "the tab gone from the store");
    }
    expect(await pestanas().count()).toBe(0);
    await pagina.getByRole("button", { name: "Terminar" }).click();
    await pagina.getByRole("button", { name: "Guardar cálculo…" }).waitFor();
    await pagina.locator("table.hoja-resumen td[title^='VPIP']").waitFor();
    expect(await pestanas().count()).toBe(0);
  });
});

describe("the stored list", () => {
  it("after a save holds the example first and the out-of-range summary normalised and compact", async () => {
    await selector().selectOption({ label: "Fuera de rango" });
    await esperar(() => guardado("Fuera de rango")?.minMuestra !== 5000, "a save of the list");
    const lista = guardados();
    expect(lista[0]).toMatchObject({ nombre: "Ejemplo de resumen", ejemplo: 12 });
    expect(lista[0].ejemploFirma).toMatch(/^12-[0-9a-z]+$/);
    const fuera = guardado("Fuera de rango") as Guardado;
    expect(fuera.minMuestra).toBe(20);
    expect(fuera.paginas).toHaveLength(60);
    expect(fuera.paginas[0].filas[0][0]).toEqual({ tipo: "stat", codigo: "vpip" });
    const texto = JSON.stringify(fuera);
    for (const porDefecto of ['"muestra":true', '"rejilla":true', '"alinear":"centro"']) expect(texto).not.toContain(porDefecto);

    const propias = JSON.parse(programa.almacenado(kClavePropias) ?? "[]") as { id: string; resumen?: string; visible?: boolean }[];
    const delEjemplo = propias.filter((p) => p.resumen === lista[0].id);
    expect(delEjemplo.map((p) => p.id).sort()).toEqual(["ejmixtoflop", "ejmixtoresp", "ejmixtoturn"]);
    expect(delEjemplo.every((p) => p.visible === false)).toBe(true);
  });
});
