// The web account's pieces of the main window against the fake web service, over a generated history: signed
// out, the range-set comparison shows the service's refusal and no notifications are asked for; signed in,
// the bell shows the unread notification and marks it read on opening, and the comparison draws a real set
// (one hand the set does not reach) and opens the leaks' practice with a code the interchange format reads.
import type { ChildProcess } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { TalvexFormato } from "../../../src/intercambio/formato-talvex";
import {
  abrirNavegador,
  entornoWeb,
  esperar,
  historialGenerado,
  importarEnPaginaAparte,
  iniciarPrograma,
  navegadorDelSistema,
  type Programa,
  registrar,
  servicioWebFalso,
} from "../programa";

let navegador: Browser;
let programa: Programa;
let servicio: ChildProcess;
let carpeta: string;
let pagina: Page;
let registro: string[];
// The fake service's routes, in order of arrival.
const rutas: string[] = [];
// The commands the main window sent, with the answers of the report grouped by hand.
const enviados: string[] = [];
let filasMano: { grupo: string | null; estadisticas: { hechos: number; oportunidades: number }[] }[] = [];
let catalogo: { codigo: string }[] = [];

// Pairs and suited aces always raise, 72o is a mix with "N/A" (the set never gets there), the rest folds.
function setDeRangos() {
  const rangos: Record<string, unknown>[] = [];
  const rango = "AKQJT98765432";
  for (const r of rango) rangos.push({ hand: r + r, leyenda: "RAISE" });
  for (const r of rango.slice(1)) rangos.push({ hand: `A${r}s`, leyenda: "RAISE" });
  rangos.push({ hand: "72o", leyenda: "FOLD", multiCount: "2", leyenda1: "RAISE", percent1: "50", leyenda2: "N/A", percent2: "50" });
  rangos.push({ hand: "KQo", leyenda: "FOLD" });
  return {
    ok: true,
    data: {
      id: 1,
      spots: [
        {
          id: "open",
          nombre: "Apertura",
          subcategorias: [{ id: "todas", nombre: "Todas", leyendaGroupId: "g", tablas: [{ id: "t1", titulo: "100bb", rangos }] }],
        },
      ],
      leyendaGroups: [
        {
          id: "g",
          leyendas: [
            { id: "RAISE", label: "Subir", color: "#e5484d" },
            { id: "FOLD", label: "Fold", color: "#333333" },
            { id: "N/A", label: "N/A", color: "url(x)" },
          ],
        },
      ],
    },
  };
}

const abiertas = () => (existsSync(join(carpeta, "abiertas")) ? readFileSync(join(carpeta, "abiertas"), "utf8").split("\n").filter(Boolean) : []);

beforeAll(async () => {
  carpeta = mkdtempSync(join(tmpdir(), "talvex-cuenta-web-"));
  writeFileSync(join(carpeta, "set.json"), JSON.stringify(setDeRangos()));
  // The browser the program opens: every address is noted; the sign-in's is followed to the program's callback.
  navegadorDelSistema(carpeta, `echo "$1" >> "${join(carpeta, "abiertas")}"`);
  const web = servicioWebFalso(["--guion", "/desktop/sets/1", join(carpeta, "set.json")], (ruta) => rutas.push(ruta));
  servicio = web.proceso;
  const base = await web.direccion;
  const importar = historialGenerado(carpeta, 1500, 7, /-pokerstars\.txt$/);
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador, { llavero: true, entorno: entornoWeb(base, carpeta) });
  expect(await importarEnPaginaAparte(programa, importar)).toBeGreaterThan(0);
  await programa.contexto.grantPermissions(["clipboard-read", "clipboard-write"], { origin: programa.origen });
  pagina = await programa.contexto.newPage();
  registro = registrar(pagina);
  pagina.on("request", (r) => {
    const comando = /\/ipc\/([a-z_]+)$/.exec(r.url())?.[1];
    if (comando && !comando.startsWith("almacen_")) enviados.push(comando);
  });
  pagina.on("response", async (r) => {
    if (r.url().endsWith("/ipc/estadisticas")) catalogo = await r.json().catch(() => catalogo);
    if (!r.url().endsWith("/ipc/informe")) return;
    // The whole report by hand; the statistics page also asks one of its table's statistics while idle.
    const pedido = JSON.parse(r.request().postData() ?? "{}") as { agrupacion?: string; codigos?: unknown };
    if (pedido.agrupacion !== "mano" || pedido.codigos !== undefined) return;
    filasMano = await r.json().catch(() => filasMano);
  });
  await pagina.goto(`${programa.origen}/`);
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
  servicio?.kill("SIGTERM");
  rmSync(carpeta, { recursive: true, force: true });
});

const caja = () => pagina.locator(".caja-cuenta");
const panel = () => pagina.getByRole("region", { name: "Tu rango frente a tu set" });
const campana = () => pagina.getByRole("button", { name: /^Notificaciones de Talvex/ });

async function abrirComparacion() {
  await pagina.getByRole("navigation", { name: "Secciones" }).getByRole("button", { name: "Estadísticas", exact: true }).click();
  await pagina.getByRole("tab", { name: "Rango preflop" }).click();
  await pagina.getByRole("button", { name: "Comparar con un set de Talvex Sendero" }).click();
}

describe("signed out", () => {
  it("the comparison shows the service's refusal, and no notifications are asked for", async () => {
    await caja().getByRole("button", { name: "Entrar" }).waitFor();
    await abrirComparacion();
    await panel().getByRole("alert").filter({ hasText: "No se ha podido cargar el set: TOKEN_INVALID: sin sesion" }).waitFor();
    expect(await panel().getByRole("combobox").count()).toBe(0);
    expect(await campana().count()).toBe(0);
    expect(enviados).not.toContain("notificaciones_web");
    await pagina.getByRole("button", { name: "Ocultar la comparación" }).click();
  });
});

describe("signed in", () => {
  it("the bell shows the unread notification and one opening marks it read", async () => {
    await caja().getByRole("button", { name: "Entrar" }).click();
    await caja().getByText("jugadora").waitFor();
    await pagina.reload();
    await campana().filter({ hasText: "1" }).waitFor();
    expect(await campana().getAttribute("aria-label")).toBe("Notificaciones de Talvex: 1 sin leer");
    await campana().click();
    await pagina.getByRole("menu", { name: "Notificaciones de Talvex" }).getByText("Bienvenida").waitFor();
    await esperar(() => rutas.includes("/desktop/notifications/read"), "the read mark at the service");
    await pagina.getByRole("button", { name: "Notificaciones de Talvex", exact: true }).waitFor();
    expect(await campana().innerText()).toBe("");
    await campana().click();
    await campana().click();
    expect(rutas.filter((r) => r === "/desktop/notifications/read")).toHaveLength(1);
  });

  it("compares the player's VPIP with the set's table and practises the leaks", async () => {
    await abrirComparacion();
    await panel().getByLabel(/^Estadística/).selectOption({ label: "VPIP" });
    const rejilla = panel().getByRole("grid", { name: "Comparación con Apertura · Todas · 100bb" });
    await rejilla.waitFor();
    expect(await panel().getByLabel(/^Set/).locator("option").allInnerTexts()).toEqual(["Abiertos 100bb"]);
    expect(await panel().getByRole("checkbox", { name: "Subir" }).isChecked()).toBe(true);
    expect(await panel().getByRole("checkbox", { name: "Fold" }).isChecked()).toBe(false);

    // The set never reaches 72o: no figures, whatever was played.
    const sinLlegar = rejilla.getByRole("gridcell", { name: /^72o · / });
    expect(await sinLlegar.getAttribute("aria-label")).toBe("72o · No llega en el set (N/A)");
    expect(await sinLlegar.innerText()).toBe("72o");

    // AA's figures are the report's VPIP counters for AA against the set's 100 %.
    // The report by hand takes the longest: on a machine busy with other tests it may come a minute late.
    await esperar(() => filasMano.some((f) => f.grupo === "AA"), "the report by hand");
    const vpip = filasMano.find((f) => f.grupo === "AA")?.estadisticas[catalogo.findIndex((e) => e.codigo === "vpip")];
    const real = new Intl.NumberFormat("es", { maximumFractionDigits: 0 }).format((100 * (vpip?.hechos ?? 0)) / (vpip?.oportunidades ?? 1));
    await expect
      .poll(() => rejilla.getByRole("gridcell", { name: /^AA · / }).getAttribute("aria-label"))
      .toContain(`tú ${real} % (${vpip?.hechos} de ${vpip?.oportunidades}) · set 100 %`);
    await panel().getByText("Decisiones como el set").waitFor();
    expect(await panel().getByRole("listitem").count()).toBeGreaterThan(0);

    await panel().getByRole("button", { name: "Practicar solo las fugas" }).click();
    const estado = panel().getByRole("status");
    await estado.filter({ hasText: /^Práctica abierta/ }).waitFor();
    const n = Number(/con (\d+) manos/.exec(await estado.innerText())?.[1]);
    await esperar(() => abiertas().some((a) => a.includes("practica-rangos.php")), "the practice address\n" + registro.slice(-10).join("\n"));
    const direccion = abiertas().find((a) => a.includes("practica-rangos.php")) as string;
    expect(direccion).toContain("set=1&tabla=open%7C%7Ctodas%7C%7Ct1");
    const rango = TalvexFormato.decodificar(direccion.split("#talvex=")[1]);
    const manos = Object.keys(rango.manos as Record<string, number>);
    expect(manos.length).toBe(n);
    expect(n).toBeGreaterThan(0);
    expect(n).toBeLessThanOrEqual(160);
    expect(manos).not.toContain("72o");

    // Without the notes application the study plan is copied, with both practice links.
    const fugas = await panel().getByRole("listitem").count();
    await panel().getByRole("button", { name: "Plan de estudio → Cuaderno" }).click();
    await estado.filter({ hasText: "Talvex Cuaderno no está instalado en este equipo: se ha copiado para pegarlo en una nota." }).waitFor();
    const nota = await pagina.evaluate(() => navigator.clipboard.readText());
    expect(nota.startsWith("# Plan de estudio · Apertura · Todas · 100bb\n"), nota).toBe(true);
    const [coincidencia, juzgadas] = await panel().locator("dl dd").allInnerTexts();
    expect(nota).toContain(`· VPIP: ${coincidencia} de tus decisiones como dice el set (${juzgadas} manos con muestra suficiente).`);
    expect(nota.match(/^\d+\. /gm)).toHaveLength(fugas);
    const practica = `${new URL(direccion).origin}/practica-rangos.php?set=1&tabla=open%7C%7Ctodas%7C%7Ct1`;
    expect(nota).toContain(`- [ ] [Practicar la tabla entera en Talvex Sendero](${practica})`);
    expect(nota).toContain(`- [ ] [Practicar solo las fugas en Talvex Sendero](${practica}#talvex=`);

    // The hands off the set become the filter's condition.
    await panel().getByRole("button", { name: "Ver las manos que no siguen el set" }).click();
    await pagina.getByText("Apertura · Todas · 100bb (VPIP)").first().waitFor();
  });
});
