import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import type { Browser, Page, Request } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import {
  abrirNavegador,
  elegirCash,
  elegirModo,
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

// The statistics section over a generated PokerStars history (cash and tournaments) imported through the
// import button; the subject is the hero the main window picks.
let navegador: Browser;
let programa: Programa;
let carpeta: string;
let pagina: Page;
let registro: string[];
let peticiones: Peticion[] = [];

const principal = () => pagina.getByRole("main");
const seccion = (nombre: string) =>
  pagina.getByRole("navigation", { name: "Secciones" }).getByRole("button", { name: nombre, exact: true });
const tabla = () => principal().locator("table.tabla-informe").last();
const columnaActual = () => principal().locator(".columna-actual");

async function filasDe(t: ReturnType<typeof tabla>): Promise<string[][]> {
  return t.locator("tbody tr").evaluateAll((trs) => trs.map((tr) => [...tr.children].map((c) => c.textContent ?? "")));
}

async function cabeceras(t: ReturnType<typeof tabla>): Promise<string[]> {
  return t.locator("thead th").evaluateAll((ths) => ths.map((th) => th.textContent ?? ""));
}

// The grouping of a report request; undefined for any other request.
function agrupacionDe(r: Request): string | undefined {
  if (!r.url().endsWith("/ipc/informe")) return undefined;
  return (JSON.parse(r.postData() ?? "{}") as { agrupacion?: string }).agrupacion;
}

const num = (texto: string) => Number(texto.replace(/\./g, "").replace(",", ".").replace("−", "-"));
const es = (d: number) => new Intl.NumberFormat("es", { minimumFractionDigits: d, maximumFractionDigits: d });
const fmt1 = (v: number) => es(1).format(v);

async function abrirSeccion() {
  await pagina.reload();
  await seccion("Estadísticas").click();
  await tabla().locator("tbody tr").first().waitFor();
}

beforeAll(async () => {
  carpeta = mkdtempSync(join(tmpdir(), "talvex-estadisticas-"));
  // With an iPoker tournament session of another player (its summary names the table's seats, not the field).
  const importar = historialGenerado(carpeta, 1500, 7, /-pokerstars(-torneo)?\.txt$|-ipoker-torneo\.xml$/);
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador, { elegir: importar });
  await programa.contexto.grantPermissions(["clipboard-read", "clipboard-write"], { origin: programa.origen });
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

describe("the report", () => {
  it("shows a row per position with the report's figures, the total last, and sorts with the total kept last", async () => {
    await abrirSeccion();
    const { respuesta } = await ultimaPeticion(peticiones, "informe", (a) => a.agrupacion === "posicion");
    const filas = await filasDe(tabla());
    expect(filas.map((f) => f[0])).toEqual([...respuesta.slice(0, -1).map((r) => r.grupo), "Total"]);
    respuesta.forEach((r, i) => {
      expect(num(filas[i][1]), registro.join("\n")).toBe(r.manos);
      expect(filas[i][4]).toBe(fmt1(r.bb100 as number));
    });

    const manos = tabla().getByRole("columnheader", { name: /^Manos/ });
    await manos.click();
    expect(await manos.getAttribute("aria-sort")).toBe("descending");
    let orden = (await filasDe(tabla())).map((f) => num(f[1]));
    expect(orden.slice(0, -1)).toEqual([...orden.slice(0, -1)].sort((a, b) => b - a));
    expect((await filasDe(tabla())).at(-1)?.[0]).toBe("Total");
    await manos.click();
    expect(await manos.getAttribute("aria-sort")).toBe("ascending");
    orden = (await filasDe(tabla())).map((f) => num(f[1]));
    expect(orden.slice(0, -1)).toEqual([...orden.slice(0, -1)].sort((a, b) => a - b));
    expect((await filasDe(tabla())).at(-1)?.[0]).toBe("Total");
  });

  it("sorts the positions in table order under their header, with its arrow, and a third click goes back", async () => {
    await abrirSeccion();
    const { respuesta } = await ultimaPeticion(peticiones, "informe", (a) => a.agrupacion === "posicion");
    const enTabla = respuesta.slice(0, -1).map((r) => r.grupo);
    const grupos = async () => (await filasDe(tabla())).map((f) => f[0]);
    const posicion = tabla().getByRole("columnheader", { name: /^Posición/ });
    await posicion.click();
    expect([await posicion.getAttribute("aria-sort"), await posicion.textContent()]).toEqual(["ascending", "Posición ▲"]);
    expect(await grupos()).toEqual([...enTabla, "Total"]);
    await posicion.click();
    expect([await posicion.getAttribute("aria-sort"), await posicion.textContent()]).toEqual(["descending", "Posición ▼"]);
    expect(await grupos()).toEqual([...enTabla].reverse().concat("Total"));
    const manos = tabla().getByRole("columnheader", { name: /^Manos/ });
    await manos.click();
    expect(await posicion.getAttribute("aria-sort")).toBeNull();
    await manos.click();
    await manos.click();
    expect([await manos.getAttribute("aria-sort"), await manos.textContent()]).toEqual([null, "Manos"]);
    expect(await grupos()).toEqual([...enTabla, "Total"]);
  });

  it("grouped by Total has no share column, hint or group buttons", async () => {
    await abrirSeccion();
    await columnaActual().getByRole("combobox", { name: "Agrupar por" }).selectOption("total");
    await esperar(() => peticiones.some((p) => p.comando === "informe" && p.args.agrupacion === "total"), "total");
    await tabla().locator("tbody tr").first().waitFor();
    expect(await cabeceras(tabla())).not.toContain("% veces");
    expect(await columnaActual().getByText(/^Clic en un grupo/).count()).toBe(0);
    expect(await tabla().getByRole("button", { name: "Total" }).count()).toBe(0);
    await columnaActual().getByRole("combobox", { name: "Agrupar por" }).selectOption("posicion");
  });

  it("applies a new column list to the store and the header", async () => {
    await abrirSeccion();
    expect(await cabeceras(tabla())).toContain("WWSF");
    await columnaActual().getByRole("button", { name: "Columnas" }).click();
    const dialogo = pagina.getByRole("dialog", { name: "Columnas del informe" });
    await dialogo.getByRole("button", { name: "Quitar WWSF" }).click();
    await dialogo.getByRole("button", { name: "Aplicar" }).click();
    await esperar(() => (programa.almacenado("talvex-tracker.columnas.v1") ?? "").includes('"wsd"'), "the stored columns");
    expect(JSON.parse(programa.almacenado("talvex-tracker.columnas.v1") ?? "[]")).not.toContain("wwsf");
    expect(await cabeceras(tabla())).not.toContain("WWSF");
  });

  it("copies the shown table as Markdown", async () => {
    await abrirSeccion();
    await columnaActual().getByRole("button", { name: "⧉ Markdown" }).click();
    await columnaActual().getByText("Tabla copiada en Markdown.").waitFor();
    const texto = await pagina.evaluate(() => navigator.clipboard.readText());
    const lineas = texto.split("\n");
    const filas = await filasDe(tabla());
    expect(lineas[0]).toBe(`| ${(await cabeceras(tabla())).map((c) => c.replace(/[▲▼]/g, "").trim()).join(" | ")} |`);
    expect(lineas.slice(2, 2 + filas.length)).toEqual(filas.map((f) => `| ${f.map((c) => c.trim()).join(" | ")} |`));
    expect(lineas.slice(2 + filas.length)).toEqual(["", expect.stringMatching(/^\[Abrir este informe en Talvex Tracker\]\(talvex-tracker:\/\/filtro\/[A-Za-z0-9_-]+\)$/), ""]);
  });

  it("aborts a superseded grouping's report and never shows its answer", async () => {
    await abrirSeccion();
    let soltar: () => void = () => {};
    const retenida = new Promise<void>((r) => (soltar = r));
    let tratar: () => void = () => {};
    const tratada = new Promise<void>((r) => (tratar = r));
    let llegar: () => void = () => {};
    const llegada = new Promise<void>((r) => (llegar = r));
    await pagina.route("**/ipc/informe", async (ruta) => {
      if (agrupacionDe(ruta.request()) !== "jugadores") return ruta.continue();
      llegar();
      await retenida;
      // Sent on only now that the page has dropped it: its answer, if any, reaches nobody.
      await ruta.continue().catch(() => {});
      tratar();
    });
    const abandonada = pagina.waitForEvent("requestfailed", (r) => agrupacionDe(r) === "jugadores");
    const agrupar = columnaActual().getByRole("combobox", { name: "Agrupar por" });
    await agrupar.selectOption("jugadores");
    await llegada;
    await agrupar.selectOption("stack");
    const { respuesta } = await ultimaPeticion(peticiones, "informe", (a) => a.agrupacion === "stack");
    await tabla().locator("tbody tr").first().waitFor();
    expect((await abandonada).failure()?.errorText).toBe("net::ERR_ABORTED");
    soltar();
    await tratada;
    await pagina.unroute("**/ipc/informe");
    expect((await filasDe(tabla())).length).toBe(respuesta.length);
    expect(await cabeceras(tabla()).then((c) => c[0])).toBe("Stack efectivo");
    expect(await principal().getByRole("alert").count()).toBe(0);
    await agrupar.selectOption("posicion");
  });

  it("drops the reports of quick grouping changes, and a column change made right after is stored", async () => {
    await abrirSeccion();
    // The reports of the groupings passed through are held, as a busy program would hold them. Not by hand class:
    // the page asks that report of its own once idle (the seats' load), and nothing drops it.
    const rapidas = ["jugadores", "stack", "dia"];
    const retenidas: string[] = [];
    const abandonadas: string[] = [];
    await pagina.route("**/ipc/informe", async (ruta) => {
      const agrupacion = agrupacionDe(ruta.request()) ?? "";
      if (rapidas.includes(agrupacion)) retenidas.push(agrupacion);
      else await ruta.continue();
    });
    const alFallar = (r: Request) => {
      const agrupacion = agrupacionDe(r);
      // The header's totals of a superseded load may be dropped too, when the program has not answered them yet.
      if (agrupacion && rapidas.includes(agrupacion) && r.failure()?.errorText === "net::ERR_ABORTED") abandonadas.push(agrupacion);
    };
    pagina.on("requestfailed", alFallar);
    try {
      const agrupar = columnaActual().getByRole("combobox", { name: "Agrupar por" });
      for (const agrupacion of rapidas) {
        await agrupar.selectOption(agrupacion);
        await esperar(() => retenidas.includes(agrupacion), agrupacion);
      }
      await agrupar.selectOption("posicion");

      await columnaActual().getByRole("button", { name: "Columnas" }).click();
      const dialogo = pagina.getByRole("dialog", { name: "Columnas del informe" });
      await dialogo.getByRole("button", { name: "Quitar WTSD" }).click();
      await dialogo.getByRole("button", { name: "Aplicar" }).click();
      const guardadas = () => JSON.parse(programa.almacenado("talvex-tracker.columnas.v1") ?? '["wtsd"]') as string[];
      await esperar(() => !guardadas().includes("wtsd"), "the stored columns");
      await esperar(() => abandonadas.length >= retenidas.length, "the dropped reports");
      expect(abandonadas.sort()).toEqual(retenidas.sort());
      expect(new Set(abandonadas)).toEqual(new Set(rapidas));
      await tabla().getByRole("button", { name: "BTN", exact: true }).waitFor();
      expect(await cabeceras(tabla())).not.toContain("WTSD");
      expect(await principal().getByRole("alert").count()).toBe(0);
    } finally {
      pagina.off("requestfailed", alFallar);
      await pagina.unroute("**/ipc/informe");
      // The dropped requests have no answer for the later cases to read.
      peticiones = peticiones.filter((p) => !(p.comando === "informe" && rapidas.includes(String(p.args.agrupacion))));
    }
  });

  it("draws a long report (by hand) near the view only, scrolls to its total and copies every row", async () => {
    await abrirSeccion();
    await columnaActual().getByRole("combobox", { name: "Agrupar por" }).selectOption("mano");
    const { respuesta } = await ultimaPeticion(peticiones, "informe", (a) => a.agrupacion === "mano");
    await tabla().locator("tbody tr[data-indice]").first().waitFor();
    expect(await tabla().getAttribute("aria-rowcount")).toBe(String(respuesta.length + 1));
    const dibujadas = () => tabla().locator("tbody tr[data-indice]").count();
    expect(await dibujadas()).toBeLessThan(respuesta.length);
    expect(await tabla().locator("tbody tr[data-indice]").first().locator("th").textContent()).toBe(respuesta[0].grupo);

    await columnaActual().locator(".tabla-desplazable").evaluate((e) => (e.scrollTop = e.scrollHeight));
    await tabla().locator("tbody tr.total").waitFor();
    expect(await dibujadas()).toBeLessThan(respuesta.length);

    await columnaActual().getByRole("button", { name: "⧉ Markdown" }).click();
    await columnaActual().getByText("Tabla copiada en Markdown.").waitFor();
    const lineas = (await pagina.evaluate(() => navigator.clipboard.readText())).split("\n");
    const cuerpo = lineas.slice(2, 2 + respuesta.length);
    expect(cuerpo.map((l) => l.split(" | ")[0].replace(/^\| /, ""))).toEqual([
      ...respuesta.slice(0, -1).map((r) => r.grupo),
      "Total",
    ]);
    expect(cuerpo.map((l) => num(l.split(" | ")[1]))).toEqual(respuesta.map((r) => r.manos));
    await columnaActual().getByRole("combobox", { name: "Agrupar por" }).selectOption("posicion");
  });

  it("drills down into a position", async () => {
    await abrirSeccion();
    await tabla().getByRole("button", { name: "BTN", exact: true }).click();
    const { args } = await ultimaPeticion(peticiones, "informe", (a) => (a.filtro as { posiciones: string[] }).posiciones.length > 0);
    expect((args.filtro as { posiciones: string[] }).posiciones).toEqual(["BTN"]);
  });
});

describe("the other views", () => {
  it("profiles the positions with hands, with the report's figures", async () => {
    await abrirSeccion();
    await pagina.getByRole("tab", { name: "Perfil" }).click();
    // The profile's whole rows, not the report table's counts.
    const { respuesta } = await ultimaPeticion(peticiones, "informe", (a) => a.agrupacion === "posicion" && !("codigos" in a));
    const perfil = principal().locator(".perfil");
    await perfil.waitFor();
    const posiciones = respuesta.slice(0, -1).map((r) => r.grupo as string);
    const preflop = perfil.locator("table").nth(1);
    expect((await cabeceras(preflop)).slice(2)).toEqual(posiciones);
    const catalogo = (await ultimaPeticion(peticiones, "estadisticas")).respuesta as unknown as { codigo: string }[];
    const rfi = catalogo.findIndex((e) => e.codigo === "rfi");
    const btn = respuesta.find((r) => r.grupo === "BTN") as { estadisticas: { porcentaje: number }[] };
    const fila = preflop.getByRole("row", { name: /^RFI/ });
    expect(await preflop.getByRole("rowheader", { name: "RFI" }).getAttribute("title")).toBe(
      "Abres subiendo cuando nadie ha entrado antes.",
    );
    const celdas = await fila.locator("td").allTextContents();
    expect(celdas[1 + posiciones.indexOf("BTN")]).toBe(fmt1(btn.estadisticas[rfi].porcentaje));
  });

  it("draws 169 hands with the busiest one's title, as large as the window's height lets it", async () => {
    await abrirSeccion();
    await pagina.getByRole("tab", { name: "Rango preflop" }).click();
    const { respuesta } = await ultimaPeticion(peticiones, "informe", (a) => a.agrupacion === "mano");
    const rejilla = pagina.getByRole("grid", { name: "Matriz de manos" });
    await rejilla.waitFor();
    expect(await rejilla.getByRole("gridcell").count()).toBe(169);
    const mayor = respuesta.slice(0, -1).sort((a, b) => (b.manos as number) - (a.manos as number))[0];
    const titulo = `${mayor.grupo}: ${es(0).format(mayor.manos as number)} manos, ${fmt1(mayor.bb100 as number)} bb/100`;
    expect(await rejilla.getByRole("gridcell", { name: titulo }).count()).toBe(1);

    const tamano = pagina.viewportSize() ?? { width: 1280, height: 720 };
    const lado = async () => (await rejilla.boundingBox())?.width ?? 0;
    try {
      await pagina.setViewportSize({ width: 1600, height: 1400 });
      await expect.poll(lado).toBeGreaterThan(500);
      const alto = await lado();
      // A shorter window leaves less height below the grid: it shrinks, down to its smallest side.
      await pagina.setViewportSize({ width: 1600, height: 500 });
      await expect.poll(lado).toBeLessThan(alto);
      expect(await lado()).toBeGreaterThanOrEqual(320);
    } finally {
      await pagina.setViewportSize(tamano);
    }
  });

  it("shows the rate of the last point, and reloads points on an axis change only", async () => {
    await elegirModo(pagina, "Torneos");
    await abrirSeccion();
    await pagina.getByRole("tab", { name: "Gráfica" }).click();
    await pagina.getByRole("img", { name: "Gráfica de ganancias acumuladas" }).waitFor();
    await pagina.getByRole("button", { name: "Ciegas grandes" }).click();
    const antes = peticiones.filter((p) => p.comando === "grafica").length;
    await pagina.getByRole("button", { name: "Fichas / dinero" }).click();
    await pagina.getByRole("button", { name: "Por manos" }).click();
    await esperar(() => peticiones.filter((p) => p.comando === "grafica").length === antes + 1, "one graph request");
    await pagina.getByRole("button", { name: "Ciegas grandes" }).click();
    const { args, respuesta } = await ultimaPeticion(peticiones, "grafica");
    expect(args.eje).toBe("manos");
    expect(peticiones.filter((p) => p.comando === "grafica").length).toBe(antes + 1);
    const ultimo = respuesta.at(-1) as { mano: number; netoBb: number };
    const ritmo = (100 * ultimo.netoBb) / ultimo.mano;
    await pagina.getByText(`bb/100: ${es(2).format(ritmo)}`, { exact: false }).first().waitFor();
    await elegirCash(pagina);
  });

  it("lists the spots with opportunities and chains one into the filter", async () => {
    await abrirSeccion();
    const catalogo = (await ultimaPeticion(peticiones, "estadisticas")).respuesta as unknown as { codigo: string; nombre: string }[];
    // Only the tab's own total: an earlier view's may still be the last one when the click returns.
    peticiones = [];
    await pagina.getByRole("tab", { name: "Spots" }).click();
    const { respuesta } = await ultimaPeticion(peticiones, "informe", (a) => a.agrupacion === "total");
    const total = respuesta.at(-1) as { estadisticas: { hechos: number; oportunidades: number; porcentaje: number }[] };
    const spots = principal().locator("table.tabla-spots");
    await spots.waitFor();
    const nombres = await spots.locator("tbody th").allTextContents();
    expect(nombres).toEqual(catalogo.filter((_, i) => total.estadisticas[i].oportunidades > 0).map((e) => e.nombre));
    const vpip = total.estadisticas[catalogo.findIndex((e) => e.codigo === "vpip")];
    const celdas = await spots.getByRole("row", { name: /VPIP/ }).locator("td").allTextContents();
    expect(celdas.slice(1, 4).map(num)).toEqual([vpip.hechos, vpip.oportunidades, Number(vpip.porcentaje.toFixed(1))]);
    await spots.getByRole("button", { name: "Filtrar las manos en que hizo VPIP" }).click();
    const hecho = (a: Record<string, unknown>) =>
      JSON.stringify((a.filtro as { estadisticas: unknown[] }).estadisticas) === '[{"codigo":"vpip","estado":"hecho"}]';
    await ultimaPeticion(peticiones, "informe", hecho);
    await pagina.getByRole("tab", { name: "Estadísticas" }).click();
    await tabla().getByRole("columnheader", { name: "bb/acción si hace VPIP" }).waitFor();

    // A spot's profit drills down to the hands behind it, listed in the view "Manos".
    await pagina.getByRole("tab", { name: "Spots" }).click();
    await spots.getByRole("row", { name: /PFR/ }).locator("td button.enlace").first().click();
    await pagina.getByRole("tab", { name: "Manos", selected: true }).waitFor();
    const conPfr = (a: Record<string, unknown>) =>
      (a.filtro as { estadisticas: { codigo: string; estado: string }[] }).estadisticas.some((e) => e.codigo === "pfr" && e.estado === "hecho");
    const { respuesta: manos } = await ultimaPeticion(peticiones, "lista_manos", conPfr);
    expect(manos.length).toBeGreaterThan(0);
    // The list draws the rows near its view: it counts the reply's hands, and scrolled to its end shows the last.
    const listaManos = principal().locator(".tabla-manos");
    await expect.poll(() => listaManos.getAttribute("aria-rowcount")).toBe(String(manos.length + 1));
    await principal().locator(".caja-manos").hover();
    await pagina.mouse.wheel(0, 30 * manos.length);
    await listaManos.locator(`tbody tr[aria-rowindex="${manos.length + 1}"]`).waitFor();
    await pagina.getByRole("tab", { name: "Estadísticas" }).click();
  });

  it("asks the hands tab's first page once, as it is pressed, for the current column and a pinned one alike", async () => {
    await abrirSeccion();
    const listas = principal().locator(".tabla-manos");
    const pedidas = () => peticiones.filter((p) => p.comando === "lista_manos").length;
    let antes = pedidas();
    await pagina.getByRole("tab", { name: "Manos" }).click();
    await listas.first().locator("tbody tr[data-indice]").first().waitFor();
    expect(peticiones.filter((p) => p.comando === "lista_manos").slice(antes).map((p) => [p.args.desplazamiento, p.args.limite])).toEqual([[0, 100]]);

    // A panel pinned with the same filter: its list and the current one share the page on its way.
    await pagina.getByRole("tab", { name: "Estadísticas" }).click();
    await pagina.getByRole("button", { name: /^Fijar/ }).click();
    await principal().locator(".panel-fijado").waitFor();
    antes = pedidas();
    await pagina.getByRole("tab", { name: "Manos" }).click();
    await expect.poll(() => listas.locator("tbody tr[data-indice]:first-child").count()).toBe(2);
    expect(pedidas() - antes).toBe(1);
    await pagina.getByRole("button", { name: "Soltar todos" }).click();
    await pagina.getByRole("tab", { name: "Estadísticas" }).click();
  });

  it("writes a tournament hand's big blinds in the page's language and its blinds whole", async () => {
    await elegirModo(pagina, "Torneos");
    await abrirSeccion();
    await pagina.getByRole("tab", { name: "Manos" }).click();
    const lista = principal().locator(".tabla-manos");
    await lista.locator("tbody tr[data-indice]").first().waitFor();
    // Every blinds cell shows its text whole (nothing cut to "…").
    const cortadas = await lista
      .locator("tbody tr[data-indice] td:nth-child(3)")
      .evaluateAll((tds) => tds.filter((td) => td.scrollWidth > td.clientWidth).map((td) => td.textContent));
    expect(cortadas).toEqual([]);
    await principal().getByRole("checkbox", { name: "Detalles" }).check();
    await lista.locator(".ficha").first().waitFor();
    const fichas = await lista.locator(".ficha").allTextContents();
    expect(fichas.filter((f) => /\d\.\d/.test(f))).toEqual([]);
    expect(fichas.some((f) => /\d,\d/.test(f))).toBe(true);
    await principal().getByRole("checkbox", { name: "Detalles" }).uncheck();
    await pagina.getByRole("tab", { name: "Estadísticas" }).click();
    await elegirCash(pagina);
  });

  it("keeps at most three pinned panels", async () => {
    await abrirSeccion();
    const fijar = pagina.getByRole("button", { name: /^Fijar/ });
    for (let i = 0; i < 4; i++) await fijar.click();
    await pagina.getByRole("button", { name: "Fijar (3/3)" }).waitFor();
    expect(await principal().locator(".panel-fijado").count()).toBe(3);
    await pagina.getByRole("button", { name: "Soltar todos" }).click();
    expect(await principal().locator(".panel-fijado").count()).toBe(0);
  });
});

describe("another player", () => {
  it("follows the nick box once the typing pauses, offers the base's nicks and shows his tournaments' places", async () => {
    await elegirModo(pagina, "Torneos");
    await pagina.reload();
    await seccion("Torneos").click();
    const lista = pagina.getByLabel("Jugador", { exact: true });
    // Once the base load has made the hero the subject, or it would make him the subject again over the box.
    await expect.poll(() => lista.locator("option:checked").textContent()).toMatch(/^Tú \(/);
    await lista.selectOption({ label: "Otro jugador…" });
    const antes = peticiones.length;
    const nick = pagina.getByPlaceholder("Nick del jugador");
    await nick.pressSequentially("rodaç", { delay: 40 });
    await esperar(() => peticiones.slice(antes).some((p) => p.comando === "buscar_cuentas"), "the nicks' search");
    const pedidos = (comando: string) => peticiones.slice(antes).filter((p) => p.comando === comando).map((p) => p.args.jugador);
    // Nobody is called so: the section says it and asks nothing for that name.
    await pagina.getByText("Ningún jugador de la base se llama «rodaç».", { exact: false }).waitFor();
    await expect.poll(() => pagina.locator("#nicks-sugeridos option").evaluateAll((os) => os.map((o) => (o as HTMLOptionElement).value))).toContain("rodaç_no");
    expect(pedidos("informe_torneos")).toEqual([]);
    // One subject for the whole nick: the tournaments are asked once, for the nick typed.
    await nick.fill("rodaç_no");
    await esperar(() => pedidos("informe_torneos").length > 0, "the tournaments");
    expect(pedidos("informe_torneos")).toEqual(["rodaç_no"]);
    const { respuesta } = await ultimaPeticion(peticiones, "lista_torneos", (a) => a.jugador === "rodaç_no");
    const [torneo] = respuesta as unknown as { puesto: number; jugadores: number }[];
    // The session names the table's seats where a summary gives the field: the place stands alone.
    expect(torneo.puesto).toBeGreaterThan(torneo.jugadores);
    const ultimos = principal().getByRole("heading", { name: "Último torneo" });
    await ultimos.waitFor();
    const fila = ultimos.locator("xpath=following::table[1]//tbody/tr[1]");
    expect(await fila.locator("td").nth(4).textContent()).toBe(es(0).format(torneo.puesto));
    await lista.selectOption({ index: 0 });
    await elegirCash(pagina);
  });
});
