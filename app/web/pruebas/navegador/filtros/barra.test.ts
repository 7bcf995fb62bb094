// The filter bar over the statistics page of the real program, on a fresh data folder with a generated history
// imported: every change of the bar reaches the page's requests, bad stack entries never do, saved filters are
// offered again and go to the filters file the file dialog answers.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";

import type { Browser, Locator, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { abrirNavegador, esperar, guardarArtefacto, importarEnPaginaAparte, iniciarPrograma, type Programa, registrar } from "../programa";

let navegador: Browser;
let programa: Programa;
let pagina: Page;
let corpus: string;
let carpeta: string;
let registro: string[];
// The filters of the page's report requests, in order, and how many are still unanswered.
const informes: Record<string, unknown>[] = [];
let informesPendientes = 0;

beforeAll(async () => {
  const herramienta = process.env.TALVEX_DEV ?? join(dirname(process.env.TALVEX_TRACKER ?? ""), "../../tools/talvex-dev");
  corpus = mkdtempSync(join(tmpdir(), "talvex-corpus-"));
  carpeta = mkdtempSync(join(tmpdir(), "talvex-filtros-"));
  execFileSync(herramienta, ["generar", "--manos", "300", "--semilla", "38", corpus]);
  navegador = await abrirNavegador();
  // Every file dialog answers the filters file; a second start hands its link over.
  programa = await iniciarPrograma(navegador, { elegir: join(carpeta, "filtros.json"), unaInstancia: true });
  const nuevas = await importarEnPaginaAparte(programa, corpus);
  expect(nuevas).toBeGreaterThan(0);
  // The main window's page again, now on an imported base.
  pagina = await programa.contexto.newPage();
  registro = registrar(pagina);
  const esInforme = (r: { url(): string }) => r.url().endsWith("/ipc/informe");
  pagina.on("request", (r) => {
    if (!esInforme(r)) return;
    informes.push(JSON.parse(r.postData() ?? "{}").filtro);
    informesPendientes += 1;
  });
  const respondido = (r: { url(): string }) => {
    if (esInforme(r)) informesPendientes -= 1;
  };
  pagina.on("requestfinished", respondido);
  pagina.on("requestfailed", respondido);
  await pagina.goto(`${programa.origen}/`);
  await pagina.getByRole("button", { name: /^Filtros: / }).waitFor();
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
  rmSync(corpus, { recursive: true, force: true });
  rmSync(carpeta, { recursive: true, force: true });
});

const barra = () => pagina.getByRole("region", { name: "Filtros" });
const ultimo = () => informes[informes.length - 1];
async function esperarInforme(condicion: (f: Record<string, unknown>) => boolean, que: string) {
  await esperar(() => informes.some(condicion), que + "\n" + registro.slice(-20).join("\n"));
}

describe("the filter bar over the statistics page", () => {
  it("starts as one line that names the filters on, opens from it and stays open after a reload", async () => {
    const linea = pagina.getByRole("button", { name: /^Filtros: / });
    expect(await linea.textContent()).toBe("Filtros: Sin filtros: todas las manos del jugador.");
    expect(await barra().count()).toBe(0);
    // One line: the report starts right below it.
    expect((await pagina.locator(".barra-filtros").boundingBox())?.height).toBeLessThan(40);
    const guardada = (valor: string) =>
      expect.poll(() => programa.almacenado("talvex-tracker.barra-filtros-visible.v1")).toBe(valor);
    await linea.click();
    await barra().getByRole("combobox", { name: "Stack ef." }).waitFor();
    await guardada("true");
    await barra().getByRole("button", { name: "BTN", exact: true }).click();
    await pagina.getByRole("button", { name: "Ocultar la barra de filtros" }).click();
    await pagina.getByRole("button", { name: "Filtros: BTN" }).waitFor();
    await guardada("false");
    await pagina.reload();
    await pagina.getByRole("button", { name: /^Filtros: / }).click();
    await guardada("true");
    await pagina.reload();
    await barra().getByRole("combobox", { name: "Stack ef." }).waitFor();
  });

  it("applies a custom stack range and marks both fields when Desde is not below Hasta", async () => {
    await esperarInforme((f) => f.stackEfMin === null, "the first report");
    await barra().getByRole("combobox", { name: "Stack ef." }).selectOption({ label: "A medida…" });
    await barra().getByRole("textbox", { name: "Desde" }).fill("20");
    await esperarInforme((f) => f.stackEfMin === 20 && f.stackEfMax === null, "the report from 20 bb");
    const antes = informes.length;
    await barra().getByRole("textbox", { name: "Hasta" }).fill("10");
    expect(await barra().getByRole("textbox", { name: "Desde" }).getAttribute("aria-invalid")).toBe("true");
    expect(await barra().getByRole("textbox", { name: "Hasta" }).getAttribute("aria-invalid")).toBe("true");
    await barra().getByRole("textbox", { name: "Hasta" }).fill("30,5");
    await esperarInforme((f) => f.stackEfMax === 30.5, "the report up to 30.5 bb");
    expect(informes.slice(antes).some((f) => f.stackEfMax === 10)).toBe(false);
    await barra().getByRole("combobox", { name: "Stack ef." }).selectOption({ label: "Todos" });
    await esperarInforme((f) => f.stackEfMin === null && f.stackEfMax === null && informes.indexOf(f) > antes, "no bounds");
  });

  it("sends a quick filter and a band of players with the report, and offers the known buy-ins", async () => {
    await barra().getByRole("button", { name: /^Elegir/ }).click();
    await barra().getByRole("checkbox", { name: "Gana la mano" }).check();
    await pagina.keyboard.press("Escape");
    await barra().getByRole("group", { name: "Jugadores" }).getByRole("button", { name: "4–6" }).click();
    await esperarInforme(
      (f) => JSON.stringify(f.rapidos) === '["gana"]' && JSON.stringify(f.jugadoresMesa) === "[4,5,6]",
      "the report with both conditions",
    );
    expect(await barra().getByRole("button", { name: "Elegir (1) ▾" }).count()).toBe(1);
    expect(await barra().getByRole("button", { name: "4–6" }).getAttribute("aria-pressed")).toBe("true");
    // The generated history is of tournaments: their buy-ins are offered.
    expect(ultimo().modo).toBe("torneo");
    await barra().getByRole("button", { name: /^Buy-in: Todos/ }).click();
    expect(await barra().getByRole("checkbox").count()).toBeGreaterThan(0);
    await pagina.keyboard.press("Escape");
  });

  it("saves the filter, then stops offering to save it, and writes it to the filters file", async () => {
    await barra().getByRole("button", { name: "Guardar filtro…" }).click();
    await barra().getByRole("textbox", { name: "Nombre del filtro" }).fill("Ganadas 4-6");
    await barra().getByRole("textbox", { name: "Nombre del filtro" }).press("Enter");
    expect(await barra().getByRole("button", { name: "Guardar filtro…" }).count()).toBe(0);
    expect(await barra().getByRole("combobox", { name: "Filtros guardados" }).inputValue()).toBe("Ganadas 4-6");

    const ventana = pagina.viewportSize();
    await pagina.setViewportSize({ width: 1320, height: 840 });
    await barra().getByRole("button", { name: "Gestionar…" }).click();
    const dialogo = pagina.getByRole("dialog", { name: "Filtros guardados" });
    await dialogo.getByText("Es el filtro actual").waitFor();
    // A row a player reads: no bullet, the name with the mark of the current filter beside it and apart, the
    // description under both, the four buttons on one line.
    const fila = dialogo.getByRole("listitem", { name: "Ganadas 4-6" });
    expect(await fila.evaluate((li) => getComputedStyle(li).display === "list-item" && getComputedStyle(li).listStyleType !== "none")).toBe(false);
    const caja = async (l: Locator) => {
      const c = await l.boundingBox();
      if (!c) throw new Error("not laid out");
      return c;
    };
    const nombre = await caja(fila.getByText("Ganadas 4-6", { exact: true }));
    const marca = await caja(fila.getByText("Es el filtro actual"));
    const resumen = await caja(fila.locator(".resumen-guardado"));
    expect(marca.x).toBeGreaterThanOrEqual(nombre.x + nombre.width + 4);
    expect(Math.abs(marca.y + marca.height / 2 - (nombre.y + nombre.height / 2))).toBeLessThan(4);
    expect(resumen.y).toBeGreaterThanOrEqual(Math.max(nombre.y + nombre.height, marca.y + marca.height) - 0.5);
    const botones = await fila.getByRole("button").evaluateAll((bs) => bs.map((b) => b.getBoundingClientRect().top));
    expect(botones).toHaveLength(4);
    expect(Math.max(...botones) - Math.min(...botones)).toBeLessThan(1);
    guardarArtefacto("filtros/gestor.png", await pagina.screenshot());
    if (ventana) await pagina.setViewportSize(ventana);
    // Each change of the bar above asked for reports that are no longer shown; the program answers them
    // before the export's command, and on a busy machine that alone can take longer than a click's wait.
    await esperar(() => informesPendientes === 0, "the earlier reports' answers");
    await dialogo.getByRole("button", { name: "Exportar…" }).click();
    await dialogo.getByText("1 filtro exportado.").waitFor();
    const archivo = join(carpeta, "filtros.json");
    expect(existsSync(archivo)).toBe(true);
    const documento = JSON.parse(readFileSync(archivo, "utf8"));
    expect(documento).toMatchObject({ formato: "talvex-tracker-filtros", version: 1 });
    expect(documento.filtros[0]).toMatchObject({ nombre: "Ganadas 4-6", filtro: { jugador: "", alias: null, rapidos: ["gana"] } });
    await dialogo.getByRole("button", { name: "Importar…" }).click();
    await dialogo.getByText("Importados: 0 nuevos y 1 sustituidos.").waitFor();
    await dialogo.getByRole("button", { name: "Cerrar", exact: true }).last().click();
    expect(await dialogo.count()).toBe(0);
  });

  it("clears every condition, applies the saved filter again, and names the hidden bar by its filters", async () => {
    await barra().getByRole("button", { name: "Quitar filtros" }).click();
    await esperarInforme((f) => JSON.stringify(f.rapidos) === "[]" && JSON.stringify(f.jugadoresMesa) === "[]", "the clear report");
    // The header's totals and the view's report go out together, in no set order: any of them after the choice.
    const antes = informes.length;
    await barra().getByRole("combobox", { name: "Filtros guardados" }).selectOption({ label: "Ganadas 4-6" });
    await esperarInforme((f) => informes.indexOf(f) >= antes && JSON.stringify(f.rapidos) === '["gana"]', "the saved filter applied");
    await pagina.getByRole("button", { name: "Ocultar la barra de filtros" }).click();
    await pagina.getByRole("button", { name: "Mostrar la barra de filtros (hay filtros puestos)" }).waitFor();
    expect(await barra().count()).toBe(0);
    await pagina.getByRole("button", { name: "Mostrar la barra de filtros (hay filtros puestos)" }).click();
    await barra().waitFor();
  });

  it("applies the saved filter while the subject is a group, and keeps the group", async () => {
    await barra().getByRole("button", { name: "Quitar filtros" }).click();
    await pagina.getByRole("combobox", { name: "Jugador", exact: true }).selectOption({ label: "Grupo de jugadores…" });
    await pagina.getByRole("dialog", { name: "Grupo de jugadores" }).getByRole("button", { name: "Ver este grupo" }).click();
    await esperarInforme((f) => f.grupo !== null && JSON.stringify(f.rapidos) === "[]", "the group's report");
    const grupo = JSON.stringify([...informes].reverse().find((f) => f.grupo !== null)?.grupo);
    const antes = informes.length;
    await barra().getByRole("combobox", { name: "Filtros guardados" }).selectOption({ label: "Ganadas 4-6" });
    await esperarInforme(
      (f) => informes.indexOf(f) >= antes && JSON.stringify(f.rapidos) === '["gana"]' && JSON.stringify(f.grupo) === grupo,
      "the saved filter's report for the group",
    );
    expect(informes.slice(antes).every((f) => JSON.stringify(f.grupo) === grupo)).toBe(true);
  });
});

// The link of the scheme whose code carries these conditions, as another program would write it.
const enlace = (condiciones: object) =>
  "talvex-tracker://filtro/" + Buffer.from(JSON.stringify(condiciones)).toString("base64url");
const pestana = (nombre: string) => pagina.getByRole("tablist", { name: "Vistas" }).getByRole("tab", { name: nombre });

describe("filters from outside: a filters file and filter links", () => {
  it("imports the usable filters of a file and names, with the reason, one the program could never run", async () => {
    const filtros = [
      { nombre: "Botón", filtro: { posiciones: ["BTN"] } },
      { nombre: "Roto", filtro: { posiciones: ["BTN", "<b>"] } },
    ];
    writeFileSync(join(carpeta, "filtros.json"), JSON.stringify({ formato: "talvex-tracker-filtros", version: 1, filtros }));
    await barra().getByRole("button", { name: "Gestionar…" }).click();
    const dialogo = pagina.getByRole("dialog", { name: "Filtros guardados" });
    await dialogo.getByRole("button", { name: "Importar…" }).click();
    await dialogo
      .getByText(
        "Importados: 1 nuevos y 0 sustituidos. Se quedan fuera porque no se pueden usar: «Roto» (posicion desconocida: <b>).",
      )
      .waitFor();
    expect(await dialogo.getByRole("listitem", { name: "Botón" }).count()).toBe(1);
    expect(await dialogo.getByRole("listitem", { name: "Roto" }).count()).toBe(0);
    await expect.poll(() => programa.almacenado("talvex-tracker.filtros.v1")).toContain("Botón");
    expect(programa.almacenado("talvex-tracker.filtros.v1")).not.toContain("<b>");
    await dialogo.getByRole("button", { name: "Cerrar", exact: true }).last().click();
  });

  it("a link that arrives replaces the filter on the same subject, says so, shows the report, and can be undone", async () => {
    await esperarInforme((f) => f.grupo !== null, "the group's report");
    const grupo = JSON.stringify(ultimo().grupo);
    const rapidos = JSON.stringify(ultimo().rapidos);
    await pestana("Perfil").click();
    await expect.poll(() => pestana("Perfil").getAttribute("aria-selected")).toBe("true");
    const antes = informes.length;
    await programa.entregar([enlace({ posiciones: ["SB"], showdown: true })]);
    const aviso = pagina.getByRole("status").filter({ hasText: "Has abierto un enlace de filtro" });
    await aviso.getByText("Has abierto un enlace de filtro: su filtro ha sustituido al que tenías.").waitFor();
    expect(await pestana("Estadísticas").getAttribute("aria-selected")).toBe("true");
    await esperarInforme(
      (f) => informes.indexOf(f) >= antes && JSON.stringify(f.posiciones) === '["SB"]' && f.showdown === true,
      "the link's report",
    );
    expect(informes.slice(antes).every((f) => JSON.stringify(f.grupo) === grupo)).toBe(true);

    const despues = informes.length;
    await aviso.getByRole("button", { name: "Volver a mi filtro" }).click();
    await esperarInforme(
      (f) => informes.indexOf(f) >= despues && JSON.stringify(f.posiciones) === "[]" && JSON.stringify(f.rapidos) === rapidos,
      "the report of the filter before the link",
    );
    expect(await aviso.count()).toBe(0);
  });

  it("a link whose filter could never run leaves the filter as it was and says why", async () => {
    const antes = informes.length;
    await programa.entregar([enlace({ posiciones: ["<b>"] })]);
    await pagina
      .getByRole("status")
      .getByText("Has abierto un enlace de filtro que no se puede usar (posicion desconocida: <b>): sigues con tu filtro.")
      .waitFor();
    expect(informes.slice(antes).some((f) => JSON.stringify(f.posiciones).includes("<b>"))).toBe(false);
    expect(await pagina.getByRole("alert").count()).toBe(0);
    await pagina.getByRole("status").getByRole("button", { name: "Cerrar" }).click();
    await pagina.getByText(/^Has abierto un enlace/).waitFor({ state: "detached" });
  });
});
