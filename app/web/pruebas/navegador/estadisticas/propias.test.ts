import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import type { Browser, Locator, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import {
  abrirNavegador,
  elegirCash,
  esperar,
  historialGenerado,
  importarConBoton,
  iniciarPrograma,
  type Peticion,
  type Programa,
  registrar,
  seguirPeticiones,
  ultimaPeticion,
} from "../programa";

// Custom statistics over a generated PokerStars cash history imported through the import button, the subject
// being the hero the main window picks: the dialog, their report columns and the statistic detail.
let navegador: Browser;
let programa: Programa;
let carpeta: string;
let pagina: Page;
let registro: string[];
const peticiones: Peticion[] = [];

const principal = () => pagina.getByRole("main");
const seccion = (nombre: string) =>
  pagina.getByRole("navigation", { name: "Secciones" }).getByRole("button", { name: nombre, exact: true });
const tabla = () => principal().locator(".columna-actual table.tabla-informe");
const dialogo = () => pagina.getByRole("dialog", { name: "Estadísticas propias" });

async function filasDe(t: Locator): Promise<string[][]> {
  return t.locator("tbody tr").evaluateAll((trs) => trs.map((tr) => [...tr.children].map((c) => c.textContent ?? "")));
}

async function cabeceras(t: Locator): Promise<string[]> {
  return t.locator("thead th").evaluateAll((ths) => ths.map((th) => (th.textContent ?? "").replace(/[▲▼]/g, "").trim()));
}

const num = (texto: string) => Number(texto.replace(/[^\d,−+-]/g, "").replace(",", ".").replace("−", "-"));

async function abrirSeccion() {
  await pagina.reload();
  await seccion("Estadísticas").click();
  await tabla().locator("tbody tr").first().waitFor();
}

async function abrirDialogo() {
  await principal().getByRole("button", { name: "Propias…" }).click();
  await dialogo().waitFor();
}

async function cerrarDialogo() {
  await dialogo().locator("footer").getByRole("button", { name: "Cerrar" }).click();
  await dialogo().waitFor({ state: "detached" });
}

const guardadas = () => JSON.parse(programa.almacenado("talvex-tracker.estadisticas-propias.v1") ?? "[]") as Record<string, unknown>[];

beforeAll(async () => {
  carpeta = mkdtempSync(join(tmpdir(), "talvex-propias-"));
  const importar = historialGenerado(carpeta, 1500, 7, /-pokerstars\.txt$/);
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador, { elegir: importar });
  pagina = await programa.abrir("main");
  registro = registrar(pagina);
  seguirPeticiones(pagina, (p) => peticiones.push(p));
  await importarConBoton(pagina);
  await elegirCash(pagina);
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
  rmSync(carpeta, { recursive: true, force: true });
});

describe("the custom statistics dialog", () => {
  it("builds a formula from an example whose preview and column equal the report's bb/100", async () => {
    await abrirSeccion();
    await abrirDialogo();
    await dialogo().getByRole("button", { name: "+ Por fórmula" }).click();
    await dialogo().getByRole("button", { name: "bb/100", exact: true }).click();
    await dialogo().getByText("Fórmula correcta").waitFor();
    const { respuesta } = await ultimaPeticion(peticiones, "informe", (a) => a.agrupacion === "total");
    const total = respuesta.at(-1) as { bb100: number };
    const previa = dialogo().locator("[data-previa]");
    await previa.filter({ hasText: /bb$/ }).waitFor();
    expect(num((await previa.textContent()) ?? "")).toBeCloseTo(total.bb100, 1);
    expect(await dialogo().getByRole("textbox", { name: "Nombre" }).inputValue()).toBe("bb/100");
    await dialogo().getByRole("button", { name: "Guardar" }).click();
    await dialogo().getByText("Guardada.").waitFor();
    await cerrarDialogo();

    await esperar(() => peticiones.some((p) => p.comando === "informe_propias"), "the counters for the formula");
    await tabla().getByRole("columnheader", { name: "bb/100", exact: true }).nth(1).waitFor();
    const columnas = await cabeceras(tabla());
    const fija = columnas.indexOf("bb/100");
    const propia = columnas.lastIndexOf("bb/100");
    expect(propia, registro.join("\n")).toBeGreaterThan(fija);
    for (const fila of await filasDe(tabla())) {
      if (fila[fija] === "–") continue;
      expect(fila[propia]).toMatch(/^[+−-]?\d[\d.]*,\d bb$/);
      expect(num(fila[propia])).toBeCloseTo(num(fila[fija]), 1);
    }
  });

  it("names an unknown bracketed statistic without asking the program, and offers the closest variable", async () => {
    await abrirSeccion();
    await abrirDialogo();
    await dialogo().getByRole("button", { name: "+ Por fórmula" }).click();
    const antes = peticiones.filter((p) => p.comando === "analizar_formulas").length;
    await dialogo().getByRole("textbox", { name: "Fórmula" }).fill("[no existe] + hands");
    await dialogo().getByText("No tienes ninguna estadística por filtros llamada «no existe».").waitFor();
    expect(await dialogo().getByRole("button", { name: "Guardar" }).isDisabled()).toBe(true);
    expect(peticiones.filter((p) => p.comando === "analizar_formulas").length).toBe(antes);

    await dialogo().getByRole("textbox", { name: "Fórmula" }).fill("hnads");
    const sugerencia = dialogo().getByRole("button", { name: "¿Querías decir «hands»?" });
    await sugerencia.click();
    expect(await dialogo().getByRole("textbox", { name: "Fórmula" }).inputValue()).toBe("hands");
    await dialogo().getByText("Fórmula correcta").waitFor();
    await cerrarDialogo();
  });

  it("builds a spot step by step, names it, and its column equals the program's count", async () => {
    await abrirSeccion();
    await abrirDialogo();
    await dialogo().getByRole("button", { name: "+ Por filtros" }).click();
    const spot = dialogo().locator(".constructor-spot");
    await spot.getByRole("group", { name: "Jugadores en la mano" }).getByRole("button", { name: "6" }).click();
    await spot.getByRole("group", { name: "Jugador que se mide" }).getByRole("button", { name: "BTN" }).click();
    for (const pos of ["UTG", "HJ", "CO"]) {
      await spot.getByRole("group", { name: `¿Qué hace ${pos}?` }).getByRole("button", { name: "Fold" }).click();
    }
    await spot.getByRole("group", { name: "Le toca a BTN. ¿Qué mide la estadística?" }).getByRole("button", { name: "Raise" }).click();
    const nombre = dialogo().getByRole("textbox", { name: "Nombre" });
    expect(await nombre.inputValue()).toBe("[6H] BTN Pre: F-F-F → R");
    await dialogo().getByRole("button", { name: "Guardar" }).click();
    await dialogo().getByText("Guardada.").waitFor();

    await esperar(() => guardadas().length === 2, "the stored spot statistic");
    const almacenadas = guardadas();
    expect(almacenadas.map((p) => p.nombre)).toEqual(["bb/100", "[6H] BTN Pre: F-F-F → R"]);
    const guardada = almacenadas[1] as { oportunidad: Record<string, unknown>; hecho: Record<string, unknown> };
    // Compacted: no empty lists, no false flags but the meaningful ones, no subject.
    expect(Object.values(guardada.oportunidad).some((v) => Array.isArray(v) && v.length === 0)).toBe(false);
    expect(guardada.oportunidad).not.toHaveProperty("jugador");
    expect(guardada.hecho).toMatchObject({ posiciones: ["BTN"], jugadoresMesa: [6] });
    await cerrarDialogo();

    type Par = { oportunidad: { secuencias: { patron: string }[] }; hecho: { secuencias: { patron: string }[] } };
    const delSpot = (a: Record<string, unknown>) => (a.propias as Par[]).some((x) => x.hecho.secuencias.some((s) => s.patron.includes("BTN:R")));
    const { args, respuesta } = await ultimaPeticion(peticiones, "informe_propias", (a) => a.agrupacion === "posicion" && delSpot(a));
    const [enviada] = args.propias as Par[];
    expect(args.propias).toHaveLength(1);
    expect(enviada.oportunidad.secuencias[0].patron).toBe("UTG:F HJ:F CO:F");
    expect(enviada.hecho.secuencias[0].patron).toBe("UTG:F HJ:F CO:F BTN:R");
    const [h, o] = (respuesta.at(-1) as { contadores: [number, number][] }).contadores[0];
    await tabla().getByRole("columnheader", { name: "[6H] BTN Pre: F-F-F → R" }).waitFor();
    const columna = (await cabeceras(tabla())).indexOf("[6H] BTN Pre: F-F-F → R");
    const totalFila = (await filasDe(tabla())).at(-1) as string[];
    expect(o).toBeGreaterThan(0);
    expect(num(totalFila[columna])).toBeCloseTo((100 * h) / o, 1);
  });

  it("shows the search box above eight statistics, not at eight", async () => {
    await abrirSeccion();
    await abrirDialogo();
    const buscar = dialogo().getByRole("searchbox", { name: "Buscar estadística…" });
    const duplicar = dialogo().getByRole("button", { name: "Duplicar para editar" });
    for (let n = 3; n <= 8; n++) {
      await duplicar.click();
      await esperar(() => guardadas().length === n, `${n} statistics`);
    }
    await dialogo().getByText("Copia creada: ya la puedes editar.").waitFor();
    expect(await buscar.count()).toBe(0);
    await duplicar.click();
    await buscar.waitFor();
    await buscar.fill("COPIA");
    await expect.poll(() => dialogo().locator(".lista-propias li").count()).toBe(7);
    await cerrarDialogo();
  });

  it("shows a statistic saved in one window in another window's open list", async () => {
    const otra = await programa.abrir("main");
    try {
      await otra.getByRole("navigation", { name: "Secciones" }).getByRole("button", { name: "Estadísticas", exact: true }).click();
      await otra.getByRole("main").getByRole("button", { name: "Propias…" }).click();
      const otroDialogo = otra.getByRole("dialog", { name: "Estadísticas propias" });
      const lista = otroDialogo.locator(".lista-propias li");
      await otroDialogo.getByRole("button", { name: "+ Por fórmula" }).waitFor();
      const antes = await lista.count();

      await abrirSeccion();
      await abrirDialogo();
      await dialogo().getByRole("button", { name: "+ Por fórmula" }).click();
      await dialogo().getByRole("textbox", { name: "Fórmula" }).fill("hands");
      await dialogo().getByText("Fórmula correcta").waitFor();
      await dialogo().getByRole("textbox", { name: "Nombre" }).fill("Desde la otra ventana");
      await dialogo().getByRole("button", { name: "Guardar" }).click();
      await dialogo().getByText("Guardada.").waitFor();
      await cerrarDialogo();

      await lista.filter({ hasText: "Desde la otra ventana" }).waitFor();
      expect(await lista.count()).toBe(antes + 1);
    } finally {
      await otra.close();
    }
  });
});

describe("the statistic detail", () => {
  const detalle = (nombre: string) => pagina.getByRole("dialog", { name: nombre, exact: true });
  const pestanas = async (d: Locator) =>
    d.getByRole("tablist", { name: "Secciones del detalle" }).getByRole("tab").allTextContents();
  const columna = async (nombre: string) => (await cabeceras(tabla())).indexOf(nombre);

  it("opens a position's RFI on its matrix, with the report's counts and no call range", async () => {
    await abrirSeccion();
    const { respuesta } = await ultimaPeticion(peticiones, "informe", (a) => a.agrupacion === "posicion" && "codigos" in a);
    const catalogo = (await ultimaPeticion(peticiones, "estadisticas")).respuesta as unknown as { codigo: string }[];
    const rfi = catalogo.findIndex((e) => e.codigo === "rfi");
    // The table asks for every statistic's hechos, oportunidades, in catalogue order, in one flat list.
    const btn = respuesta.find((r) => r.grupo === "BTN") as { contadores: number[] };
    const i = await columna("RFI");
    const fila = tabla().locator("tbody tr").filter({ has: pagina.getByRole("button", { name: "BTN", exact: true }) });
    await fila.locator("td").nth(i - 1).getByRole("button").click();
    const d = detalle("RFI");
    await d.getByText("Solo BTN, con el filtro actual.").waitFor();
    const [hechos, oportunidades] = btn.contadores.slice(2 * rfi, 2 * rfi + 2);
    await d.getByText(`${hechos}/${oportunidades}`).waitFor();
    expect(await pestanas(d)).toEqual(["Lo hace", "Mezcla", "Frecuencia", "Pudo y no", "Beneficio", "Manos"]);
    expect(await d.getByRole("tab", { name: "Lo hace" }).getAttribute("aria-selected")).toBe("true");
    await d.getByRole("grid", { name: "Matriz de manos" }).waitFor();
    expect(await d.getByRole("grid", { name: "Matriz de manos" }).getByRole("gridcell").count()).toBe(169);
    // The matrix counts RFI alone at first; another statistic as its metric asks for every one.
    const porMano = (a: Record<string, unknown>) => a.agrupacion === "mano" && Array.isArray(a.codigos);
    expect((await ultimaPeticion(peticiones, "informe", porMano)).args.codigos).toEqual(["rfi"]);
    await d.getByRole("combobox", { name: "Ver" }).selectOption({ label: "VPIP %" });
    await expect.poll(() => d.locator(".rejilla-manos .valor").allTextContents()).toContain("100");
    expect((await ultimaPeticion(peticiones, "informe", porMano)).args.codigos).toHaveLength(catalogo.length);
    await d.getByRole("button", { name: "Cerrar" }).click();
    await d.waitFor({ state: "detached" });
  });

  it("offers the call range of Fold to 3-Bet, and filters by its spot", async () => {
    await abrirSeccion();
    const i = await columna("Fold to 3-Bet");
    await tabla().locator("tbody tr").last().locator("td").nth(i - 1).getByRole("button").click();
    const d = detalle("Fold to 3-Bet");
    await d.getByText("Con el filtro actual.").waitFor();
    await d.getByRole("tab", { name: "Lo hace" }).waitFor();
    expect(await pestanas(d)).toContain("Call Range");
    await d.getByRole("button", { name: "Filtrar por este spot" }).click();
    await d.waitFor({ state: "detached" });
    const { args } = await ultimaPeticion(peticiones, "informe", (a) => (a.filtro as { estadisticas: unknown[] }).estadisticas.length > 0);
    expect((args.filtro as { estadisticas: unknown[] }).estadisticas).toEqual([{ codigo: "f3bet", estado: "oportunidad" }]);
  });

  it("opens a flop bet on its value classes with bet sizes, and a fold to it without", async () => {
    await abrirSeccion();
    const cbet = await columna("C-Bet flop");
    await tabla().locator("tbody tr").last().locator("td").nth(cbet - 1).getByRole("button").click();
    const d = detalle("C-Bet flop");
    await d.getByRole("heading", { name: "Valor de la mano" }).waitFor();
    expect(await d.getByRole("tab", { name: "Range" }).getAttribute("aria-selected")).toBe("true");
    expect(await pestanas(d)).toEqual(["Range", "Boards", "Bet sizes", "Next actions", "Manos"]);
    await d.getByRole("button", { name: "Cerrar" }).click();
    await d.waitFor({ state: "detached" });

    const fold = await columna("Fold to C-Bet flop");
    await tabla().locator("tbody tr").last().locator("td").nth(fold - 1).getByRole("button").click();
    const f = detalle("Fold to C-Bet flop");
    await f.getByRole("tab", { name: "Range" }).waitFor();
    expect(await pestanas(f)).not.toContain("Bet sizes");
    await pagina.keyboard.press("Escape");
    await f.waitFor({ state: "detached" });
  });

  it("lists in its Manos tab the hands where he did it", async () => {
    await abrirSeccion();
    const { respuesta } = await ultimaPeticion(peticiones, "informe", (a) => a.agrupacion === "posicion" && "codigos" in a);
    const catalogo = (await ultimaPeticion(peticiones, "estadisticas")).respuesta as unknown as { codigo: string }[];
    const rfi = catalogo.findIndex((e) => e.codigo === "rfi");
    const btn = respuesta.find((r) => r.grupo === "BTN") as { contadores: number[] };
    const fila = tabla().locator("tbody tr").filter({ has: pagina.getByRole("button", { name: "BTN", exact: true }) });
    await fila.locator("td").nth((await columna("RFI")) - 1).getByRole("button").click();
    const d = detalle("RFI");
    await d.getByRole("tab", { name: "Manos" }).click();
    const manos = d.getByRole("tabpanel", { name: "Manos" }).locator("table.tabla-manos tbody tr[data-indice]");
    await manos.first().waitFor();
    const { args } = await ultimaPeticion(peticiones, "lista_manos");
    expect((args.filtro as { estadisticas: unknown[]; posiciones: string[] }).estadisticas).toEqual([{ codigo: "rfi", estado: "hecho" }]);
    expect((args.filtro as { posiciones: string[] }).posiciones).toEqual(["BTN"]);
    // The list draws only the rows near its view: its row count says how many hands it holds.
    const filas = Math.min(btn.contadores[2 * rfi], args.limite as number);
    expect(await d.locator("table.tabla-manos").getAttribute("aria-rowcount")).toBe(String(filas + 1));
    const celdas = await manos.evaluateAll((trs) => trs.map((tr) => [...tr.children].map((c) => c.textContent ?? "")));
    for (const c of celdas) expect(c).toContain("BTN");
    await d.getByRole("button", { name: "Cerrar" }).click();
    await d.waitFor({ state: "detached" });
  });

  it("hands the Frecuencia tab's range to the notes application, copied as a block when it is absent", async () => {
    await programa.contexto.grantPermissions(["clipboard-read", "clipboard-write"], { origin: programa.origen });
    await abrirSeccion();
    await tabla().locator("tbody tr").last().locator("td").nth((await columna("RFI")) - 1).getByRole("button").click();
    const d = detalle("RFI");
    await d.getByRole("tab", { name: "Frecuencia" }).click();
    await d.getByRole("grid", { name: "Matriz de manos" }).waitFor();
    const cuaderno = d.getByRole("button", { name: "→ Cuaderno" });
    expect(await d.getByRole("button", { name: "→ Balanza" }).isEnabled()).toBe(true);
    expect(await d.getByRole("button", { name: "→ Editor" }).isEnabled()).toBe(true);

    const { respuesta } = await ultimaPeticion(peticiones, "informe", (a) => a.agrupacion === "mano" && JSON.stringify((a.filtro as { estadisticas: unknown }).estadisticas) === '[{"codigo":"rfi","estado":"oportunidad"}]');
    const catalogo = (await ultimaPeticion(peticiones, "estadisticas")).respuesta as unknown as { codigo: string; nombre: string }[];
    const rfi = catalogo.findIndex((e) => e.codigo === "rfi");
    const esperado: Record<string, number> = {};
    // Each hand's row carries the counts of every statistic, two numbers each, in the catalogue's order.
    for (const f of respuesta.slice(0, -1) as { grupo: string; contadores: number[] }[]) {
      const [hechos, oportunidades] = [f.contadores[2 * rfi], f.contadores[2 * rfi + 1]];
      const peso = oportunidades > 0 ? Math.round(Math.min(100, (hechos * 100) / oportunidades) * 10) / 1000 : 0;
      if (peso > 0) esperado[f.grupo] = peso;
    }
    expect(Object.keys(esperado).length).toBeGreaterThan(0);

    await cuaderno.click();
    await d.getByRole("status").filter({ hasText: "Talvex Cuaderno no está instalado en este equipo: se ha copiado para pegarlo en una nota." }).waitFor();
    expect(peticiones.some((p) => p.comando === "enviar_a_note")).toBe(true);
    const copiado = await pagina.evaluate(() => navigator.clipboard.readText());
    const bloque = /^```talvex-rango\n([\s\S]*)\n```\n$/.exec(copiado);
    expect(bloque, copiado).not.toBeNull();
    const rango = JSON.parse((bloque as RegExpExecArray)[1]) as { nombre: string; manos: Record<string, number>; origen: { app: string } };
    expect(rango.manos).toEqual(esperado);
    expect(rango.nombre).toMatch(/^Tu rango.* · RFI$/);
    expect(rango.origen.app).toBe("tracker");

    await d.getByRole("combobox", { name: "Ver" }).selectOption("bb100");
    for (const nombre of ["→ Balanza", "→ Editor", "→ Cuaderno"]) {
      const boton = d.getByRole("button", { name: nombre });
      expect(await boton.isDisabled()).toBe(true);
      expect(await boton.getAttribute("title")).toBe("Elige una estadística en «Ver» para usar su % como rango");
    }
    await d.getByRole("button", { name: "Cerrar" }).click();
    await d.waitFor({ state: "detached" });
  });
});
