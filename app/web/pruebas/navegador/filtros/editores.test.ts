// The filter bar's editors and the spot assistant over the statistics page of the real program, on a fresh data
// folder with a generated history imported: a board category and a hand group built in their editors are tried
// against the program, saved and sent with the page's reports; a spot clicked through becomes the report's
// position, table size and action sequence.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";

import type { Browser, Page, Response } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { abrirNavegador, esperar, importarEnPaginaAparte, iniciarPrograma, type Programa, registrar } from "../programa";

let navegador: Browser;
let programa: Programa;
let pagina: Page;
let corpus: string;
let registro: string[];
// The filters of the page's report requests, in order, and the requests still unanswered.
const informes: Record<string, unknown>[] = [];
const sinRespuesta = new Set<unknown>();

beforeAll(async () => {
  const herramienta = process.env.TALVEX_DEV ?? join(dirname(process.env.TALVEX_TRACKER ?? ""), "../../tools/talvex-dev");
  corpus = mkdtempSync(join(tmpdir(), "talvex-corpus-"));
  execFileSync(herramienta, ["generar", "--manos", "300", "--semilla", "39", corpus]);
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador);
  const nuevas = await importarEnPaginaAparte(programa, corpus);
  expect(nuevas).toBeGreaterThan(0);
  pagina = await programa.contexto.newPage();
  registro = registrar(pagina);
  pagina.on("request", (r) => {
    if (!r.url().endsWith("/ipc/informe")) return;
    informes.push(JSON.parse(r.postData() ?? "{}").filtro);
    sinRespuesta.add(r);
  });
  pagina.on("requestfinished", (r) => sinRespuesta.delete(r));
  pagina.on("requestfailed", (r) => sinRespuesta.delete(r));
  await pagina.goto(`${programa.origen}/`);
  // The bar starts as one line; opened, it stays open.
  await pagina.getByRole("button", { name: "Mostrar la barra de filtros" }).click();
  await pagina.getByRole("combobox", { name: "Stack ef." }).waitFor();
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
  rmSync(corpus, { recursive: true, force: true });
});

const barra = () => pagina.getByRole("region", { name: "Filtros" });
async function esperarInforme(condicion: (f: Record<string, unknown>) => boolean, que: string) {
  await esperar(() => informes.some(condicion), que + "\n" + registro.slice(-20).join("\n"));
}
const respuesta = (comando: string) => pagina.waitForResponse((r) => r.url().endsWith("/ipc/" + comando));
async function cuerpos(r: Response): Promise<{ pedido: Record<string, unknown>; respuesta: { manos: number } }> {
  return { pedido: JSON.parse(r.request().postData() ?? "{}"), respuesta: await r.json() };
}
const almacenado = (clave: string) => JSON.parse(programa.almacenado(clave) ?? "null");

describe("the filter bar's editors", () => {
  it("builds a board category, tries it against the program, and saves it into the filter", async () => {
    await esperarInforme((f) => f.jugador !== "", "the first report of the hero");
    await barra().getByRole("button", { name: "Categorías…" }).click();
    const dialogo = pagina.getByRole("dialog", { name: "Categorías de board" });
    await dialogo.getByText("Aún no hay ninguna.").waitFor();
    await dialogo.getByRole("textbox", { name: "Nombre" }).fill("Flop con as");
    await dialogo.getByRole("combobox", { name: "Condición" }).selectOption({ label: "Alguna carta" });
    await dialogo.getByText("Flop: Alguna carta: A").waitFor();

    const prueba = respuesta("probar_categoria_board");
    await dialogo.getByRole("button", { name: "Probar con el filtro actual" }).click();
    const { pedido, respuesta: r } = await cuerpos(await prueba);
    expect(pedido).toMatchObject({ limite: 12, categoria: { calle: 1, grupos: [[{ no: false, tipo: "alguna", min: 14, max: 14 }]] } });
    expect((pedido.filtro as { boards: unknown[] }).boards).toEqual([]);
    await dialogo.getByText(`${r.manos} manos casan`).waitFor();
    // Any change clears the shown result.
    await dialogo.getByRole("button", { name: "River", exact: true }).click();
    expect(await dialogo.getByText(`${r.manos} manos casan`).count()).toBe(0);
    await dialogo.getByRole("button", { name: "Flop", exact: true }).click();

    await dialogo.getByRole("button", { name: "Guardar y filtrar" }).click();
    expect(await dialogo.count()).toBe(0);
    await barra().getByRole("group", { name: "Flop con as" }).waitFor();
    await esperarInforme(
      (f) => JSON.stringify(f.boards) === '[{"calle":1,"grupos":[[{"no":false,"tipo":"alguna","min":14,"max":14}]]}]',
      "the report with the category",
    );
    await esperar(() => almacenado("talvex-tracker.categorias-board.v1")?.[0]?.nombre === "Flop con as", "the stored category");

    // Opened again on the filter's category; a taken name is refused.
    await barra().getByRole("button", { name: "Categorías…" }).click();
    await dialogo.getByRole("button", { name: "+ Nueva" }).click();
    await dialogo.getByRole("textbox", { name: "Nombre" }).fill("Flop con as");
    await dialogo.getByText("Ya hay otra categoría con ese nombre.").waitFor();
    expect(await dialogo.getByRole("button", { name: "Guardar", exact: true }).isDisabled()).toBe(true);
    await dialogo.getByRole("button", { name: "Cerrar", exact: true }).last().click();
    expect(await dialogo.count()).toBe(0);
  });

  it("builds a hand group, tries it against the program, and saves it into the filter", async () => {
    await barra().getByRole("button", { name: "Grupos…" }).click();
    const dialogo = pagina.getByRole("dialog", { name: "Grupos de mano" });
    // The five starting groups are saved; the first is loaded.
    expect(await dialogo.getByRole("textbox", { name: "Nombre" }).inputValue()).toBe("Top pair o mejor");
    await dialogo.getByRole("button", { name: "+ Nuevo" }).click();
    await dialogo.getByRole("textbox", { name: "Nombre" }).fill("Overpair");
    await dialogo.getByRole("button", { name: "Overpair", exact: true }).click();
    await dialogo.getByRole("button", { name: "Top pair", exact: true }).click();
    await dialogo.getByText("Flop: Mano hecha: Overpair").waitFor();

    const prueba = respuesta("probar_grupo_mano");
    await dialogo.getByRole("button", { name: "Probar con el filtro actual" }).click();
    const { pedido, respuesta: r } = await cuerpos(await prueba);
    expect(pedido).toMatchObject({ limite: 24, grupo: { calle: 1, bloques: [[{ no: false, tipo: "fuerza", valores: ["overpair"] }]] } });
    await dialogo.getByText(`${r.manos} manos casan`).waitFor();

    await dialogo.getByRole("button", { name: "Guardar y filtrar" }).click();
    expect(await dialogo.count()).toBe(0);
    const overpair = '{"calle":1,"bloques":[[{"no":false,"tipo":"fuerza","valores":["overpair"]}]]}';
    await esperarInforme((f) => JSON.stringify(f.gruposMano) === `[${overpair}]`, "the report with the group");
    await esperar(() => almacenado("talvex-tracker.grupos-mano.v1")?.length === 6, "the stored group");

    await barra().getByRole("group", { name: "Overpair" }).waitFor();
    await barra().getByRole("button", { name: "Quitar filtros" }).click();
    await esperarInforme((f) => JSON.stringify(f.gruposMano) === "[]" && JSON.stringify(f.boards) === "[]", "the clear report");
    // Reports still unanswered hold the page's few connections to the program, and the settings write waits.
    await esperar(() => sinRespuesta.size === 0, "the answers to the reports");
  });

  it("drops the filter's oldest hand group when a sixth is saved into it", async () => {
    const chip = (nombre: string) => barra().getByRole("group", { name: nombre, exact: true });
    const anadir = barra().getByRole("combobox", { name: "+ grupo" });
    const elegidos: string[] = [];
    for (let i = 0; i < 5; i++) {
      const nombre = (await anadir.locator("option").nth(1).textContent()) ?? "";
      await anadir.selectOption({ label: nombre });
      await chip(nombre).waitFor();
      elegidos.push(nombre);
    }
    // Five in the filter: the bar offers no more.
    expect(await anadir.count()).toBe(0);

    await barra().getByRole("button", { name: "Grupos…" }).click();
    const dialogo = pagina.getByRole("dialog", { name: "Grupos de mano" });
    await dialogo.getByRole("button", { name: "+ Nuevo" }).click();
    await dialogo.getByRole("textbox", { name: "Nombre" }).fill("Solo overpair");
    await dialogo.getByRole("button", { name: "Overpair", exact: true }).click();
    await dialogo.getByRole("button", { name: "Top pair", exact: true }).click();
    await dialogo.getByText("Flop: Mano hecha: Overpair").waitFor();
    await dialogo.getByRole("button", { name: "Guardar y filtrar" }).click();
    await chip("Solo overpair").waitFor();
    expect(await chip(elegidos[0]).count()).toBe(0);
    for (const nombre of elegidos.slice(1)) expect(await chip(nombre).count()).toBe(1);
    const overpair = '{"calle":1,"bloques":[[{"no":false,"tipo":"fuerza","valores":["overpair"]}]]}';
    await esperarInforme((f) => {
      const grupos = f.gruposMano as unknown[];
      return grupos.length === 5 && JSON.stringify(grupos[4]) === overpair;
    }, "the report with the newest five groups");
    await barra().getByRole("button", { name: "Quitar filtros" }).click();
    await esperarInforme((f) => JSON.stringify(f.gruposMano) === "[]" && informes.indexOf(f) > 0, "the clear report");
  });

  it("clicks a spot through in the assistant, saves it, and sends its position, table and sequence", async () => {
    await barra().getByRole("button", { name: "Asistente de spot" }).click();
    const dialogo = pagina.getByRole("dialog", { name: "Asistente de spot" });
    await dialogo.getByRole("button", { name: "6 jugadores" }).click();
    await dialogo.getByRole("button", { name: "BTN", exact: true }).click();
    for (const accion of ["Fold", "Fold", "Fold", "Raise", "Fold"]) {
      await dialogo.getByRole("button", { name: accion, exact: true }).click();
    }
    await dialogo.getByText("¿Qué hace BB?").waitFor();
    const opciones = await dialogo.locator(".turno-spot button").allTextContents();
    expect(opciones).toEqual(["Fold", "Call", "Raise"]);
    await dialogo.getByRole("button", { name: "Call", exact: true }).click();
    await dialogo.getByText("Preflop cerrado: siguen 2 jugadores.").waitFor();
    await dialogo.getByRole("button", { name: "Seguir al Flop" }).click();
    await dialogo.getByText("¿Qué hace BB?").waitFor();

    await dialogo.getByRole("textbox", { name: "Nombre del spot" }).fill("BTN abre, BB paga");
    await dialogo.getByRole("button", { name: "Guardar spot" }).click();
    await dialogo.getByText("Spot guardado.").waitFor();
    await esperar(() => almacenado("talvex-tracker.spots-asistente.v1")?.[0]?.nombre === "BTN abre, BB paga", "the stored spot");

    await dialogo.getByRole("button", { name: "Ver estas manos" }).click();
    expect(await dialogo.count()).toBe(0);
    await esperarInforme(
      (f) =>
        JSON.stringify([f.posiciones, f.jugadoresMesa, f.secuencias]) ===
        JSON.stringify([["BTN"], [6], [{ calle: 0, patron: "UTG:F HJ:F CO:F BTN:R SB:F BB:C", exacta: true }]]),
      "the report of the spot",
    );

    // The saved spot is offered again and loads whole.
    await barra().getByRole("button", { name: "Asistente de spot" }).click();
    await dialogo.getByRole("button", { name: "BTN abre, BB paga", exact: true }).click();
    await dialogo.getByText("6 jugadores · Hero en BTN").waitFor();
    await dialogo.getByRole("button", { name: "Cancelar" }).click();
    expect(await dialogo.count()).toBe(0);
  });
});
