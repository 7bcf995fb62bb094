// The summaries section of the real program over a generated history: the example summary's preflop sheet shows
// the back end's total row (value with the cell's decimals, opportunities as subscript and in the tooltip), and a
// new summary is created, stored, and deleted in two clicks; a whole computation saved under a name is offered and
// shown without asking the back end, then deleted; the export sends the summary's document (the headless dialog
// cancels, so no message shows).
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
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

interface Fila {
  grupo: string | null;
  estadisticas: ({ porcentaje: number | null; oportunidades: number } | null)[];
}

beforeAll(async () => {
  carpeta = mkdtempSync(join(tmpdir(), "talvex-resumenes-vistas-"));
  const dev = process.env.TALVEX_DEV ?? join(dirname(process.env.TALVEX_TRACKER ?? ""), "../../tools/talvex-dev");
  execFileSync(dev, ["generar", "--manos", "400", "--semilla", "47", carpeta], { stdio: "ignore" });
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador);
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
  await pagina.getByText(/^\d+ manos en la base$/).waitFor({ timeout: 60_000 });
}, 120_000);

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
    await expect.poll(opciones).toEqual(["Ejemplo de resumen"]);
    await pagina.getByRole("navigation", { name: "Páginas" }).getByRole("heading", { name: "Tus hojas" }).waitFor();
    await pagina.getByRole("navigation", { name: "Páginas" }).getByRole("button", { name: "Preflop" }).click();

    const vpip = pagina.locator("table.hoja-resumen td[title^='VPIP · ']");
    await vpip.waitFor({ timeout: 20_000 });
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

  it("creates a new summary, stores it, and deletes it in two clicks", async () => {
    await pagina.getByRole("button", { name: "Nuevo resumen" }).click();
    await expect.poll(opciones).toEqual(["Ejemplo de resumen", "Mi resumen"]);
    expect(await selector().inputValue()).not.toBe("");
    await esperar(() => (programa.almacenado(kClaveResumenes) ?? "").includes('"Mi resumen"'), "the new summary stored");

    const borrar = pagina.getByRole("button", { name: "Borrar", exact: true });
    await borrar.click();
    await pagina.getByRole("button", { name: "¿Borrar?" }).click();
    await expect.poll(opciones).toEqual(["Ejemplo de resumen"]);
    await esperar(() => !(programa.almacenado(kClaveResumenes) ?? "\"Mi resumen\"").includes('"Mi resumen"'), "the summary gone from the store");
    await pagina.getByRole("navigation", { name: "Páginas" }).getByRole("button", { name: "Preflop" }).waitFor();
  });

  it("saves a whole computation under a name and reopens it; export sends the summary's document", async () => {
    await pagina.getByRole("button", { name: "Guardar cálculo…" }).click();
    const nombre = pagina.getByRole("textbox", { name: "Nombre del cálculo" });
    await nombre.fill("Mi sesión");
    await pagina.getByRole("button", { name: "Calcular y guardar" }).click();
    await pagina.getByText(/^Guardado el /).waitFor({ timeout: 30_000 });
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
