// What a heavy player does in the main window over the benchmarks' database of a million hands, in chromium against
// the real program: the start and a reload to the report's rows, a filter click, three clicks in a row, a
// statistic's detail, the players view and a search in it, a change of game mode and the hand list sorted by its
// result. Each action is timed cold (the first time since the program started) and warm (the same again), from its
// input to the frame that shows its outcome, with the share of that time the page waited for the program's
// answers (from the page's network timings) and the machine's load. Figures are printed, never checked: this is
// not a test.

import type { Page, Request } from "playwright-core";
import { it } from "vitest";

import { abrirNavegador, type Programa } from "../pruebas/navegador/programa";
import { baseBench, iniciarSobreBase, kManos } from "./base_bench";
import { carga, medirPintado, ms, type Pintado, primerUsoMemoria } from "./medidas";

interface Medida {
  total: number;
  // The part of it during which at least one command had been sent and not answered.
  programa: number;
  comandos: string[];
}

// The commands sent from `inicio` to `fin` (page clock), and how much of that span one of them was on its way.
async function parteDelPrograma(pagina: Page, inicio: number, fin: number): Promise<Omit<Medida, "total">> {
  return pagina.evaluate(
    ([desde, hasta]) => {
      const tramos = (performance.getEntriesByType("resource") as PerformanceResourceTiming[])
        .filter((e) => e.name.includes("/ipc/") && e.startTime >= desde - 1 && e.startTime <= hasta)
        .map((e) => ({ comando: e.name.slice(e.name.indexOf("/ipc/") + 5), de: e.startTime, a: Math.min(e.responseEnd || hasta, hasta) }));
      tramos.sort((x, y) => x.de - y.de);
      let programa = 0;
      let hastaAhora = desde;
      for (const t of tramos) {
        const de = Math.max(t.de, hastaAhora);
        if (t.a > de) {
          programa += t.a - de;
          hastaAhora = t.a;
        }
      }
      return { programa, comandos: tramos.map((t) => t.comando) };
    },
    [inicio, fin] as const,
  );
}

async function medir(pagina: Page, accion: () => Promise<void>, listo: string): Promise<Medida> {
  const p: Pintado = await medirPintado(pagina, accion, listo);
  return { total: p.total, ...(await parteDelPrograma(pagina, p.fin - p.total, p.fin)) };
}

function linea(nombre: string, frio: Medida, caliente: Medida | null, cargaFrio: string, cargaCaliente: string): string {
  const una = (m: Medida) => {
    const cuenta = new Map<string, number>();
    for (const c of m.comandos) cuenta.set(c, (cuenta.get(c) ?? 0) + 1);
    const comandos = [...cuenta].map(([c, n]) => (n > 1 ? `${c} ×${n}` : c)).join(", ") || "none";
    return `${ms(m.total)}, program ${m.total > 0 ? ((100 * m.programa) / m.total).toFixed(0) : "–"} % (${comandos})`;
  };
  return `${nombre}:\n  cold ${una(frio)} [${cargaFrio}]` + (caliente ? `\n  warm ${una(caliente)} [${cargaCaliente}]` : "");
}

async function accionDoble(nombre: string, frio: () => Promise<Medida>, caliente: () => Promise<Medida>): Promise<void> {
  const cf = carga();
  const f = await frio();
  const cc = carga();
  const c = await caliente();
  console.log(linea(nombre, f, c, cf, cc));
}

// The program's commands each page has on their way (with when each was sent), from the driver's view of its
// requests: the page's resource timings list a request only once it is answered. A request the page aborted
// itself may never be reported as ended: one older than any command takes here is left out.
const comandosEnCamino = new WeakMap<Page, Map<Request, number>>();
const kComandoPerdido = 20_000;

function seguirComandos(pagina: Page): void {
  const enCamino = new Map<Request, number>();
  comandosEnCamino.set(pagina, enCamino);
  pagina.on("request", (r) => {
    if (r.url().includes("/ipc/")) enCamino.set(r, Date.now());
  });
  const fin = (r: Request) => enCamino.delete(r);
  pagina.on("requestfinished", fin);
  pagina.on("requestfailed", fin);
}

function hayComandos(pagina: Page): boolean {
  const enCamino = comandosEnCamino.get(pagina);
  if (!enCamino) return false;
  for (const [r, enviado] of enCamino) if (Date.now() - enviado > kComandoPerdido) enCamino.delete(r);
  return enCamino.size > 0;
}

// A user's pause: until no command is on its way, the page had an idle moment, and still none is (what the page
// asks ahead while idle is then answered too), and two frames passed.
async function quieta(pagina: Page): Promise<void> {
  for (;;) {
    while (hayComandos(pagina)) await new Promise((r) => setTimeout(r, 10));
    await pagina.evaluate(() => new Promise((r) => requestIdleCallback(() => setTimeout(r, 50))));
    if (!hayComandos(pagina)) break;
  }
  await pagina.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// The header's hands figure and the report's rows, as text: a new filter's figures change it.
const kCifrasEInforme = `(document.querySelector('.cifras')?.textContent ?? '') + '|' + (document.querySelector('table.tabla-informe tbody')?.textContent ?? '')`;
const kInformeListo = `!!document.querySelector('.cifras') && document.querySelectorAll('table.tabla-informe tbody tr').length > 1`;
// The same as a function, for the driver's waits (the page's policy refuses code made from text while it polls).
const informeListo = () => !!document.querySelector(".cifras") && document.querySelectorAll("table.tabla-informe tbody tr").length > 1;

// A click whose outcome is new header figures and report rows.
async function clicFiltro(pagina: Page, clic: () => Promise<void>): Promise<Medida> {
  await pagina.evaluate((codigo) => {
    (window as unknown as { antes: string }).antes = new Function(`return (${codigo})`)() as string;
  }, kCifrasEInforme);
  return medir(pagina, clic, `${kInformeListo} && (${kCifrasEInforme}) !== window.antes`);
}

// Three clicks 150 ms apart: from the first press to the frame after the last change the page made once every
// answer is in (the page drops what a newer click superseded, so its last change shows the last filter).
async function rafaga(pagina: Page, clics: (() => Promise<void>)[]): Promise<Medida> {
  await pagina.evaluate(() => {
    const w = window as unknown as { cambios: number[]; inicioRafaga: number | null };
    w.cambios = [];
    w.inicioRafaga = null;
    addEventListener("pointerdown", (e) => (w.inicioRafaga ??= e.timeStamp), { capture: true, once: true });
    const zona = document.querySelector(".pagina-estadisticas") ?? document.body;
    new MutationObserver(() =>
      requestAnimationFrame(() => {
        const canal = new MessageChannel();
        canal.port1.onmessage = () => w.cambios.push(performance.now());
        canal.port2.postMessage(null);
      }),
    ).observe(zona, { childList: true, subtree: true, characterData: true });
  });
  for (let i = 0; i < clics.length; i++) {
    if (i > 0) await pagina.waitForTimeout(150);
    await clics[i]();
  }
  await quieta(pagina);
  await pagina.waitForFunction(informeListo);
  await quieta(pagina);
  const { inicio, fin } = await pagina.evaluate(() => {
    const w = window as unknown as { cambios: number[]; inicioRafaga: number };
    return { inicio: w.inicioRafaga, fin: Math.max(...w.cambios) };
  });
  return { total: fin - inicio, ...(await parteDelPrograma(pagina, inicio, fin)) };
}

// The page's load or reload: from its navigation to the frame where the report's rows are painted.
async function cargaPagina(pagina: Page): Promise<Medida> {
  await pagina.waitForFunction(() => (window as unknown as { filasInforme?: number }).filasInforme !== undefined, undefined, {
    timeout: 600_000,
  });
  const fin = await pagina.evaluate(() => (window as unknown as { filasInforme: number }).filasInforme);
  return { total: fin, ...(await parteDelPrograma(pagina, 0, fin)) };
}

it(`a heavy player's actions over ${kManos} hands`, { timeout: 3_600_000 }, async () => {
  const base = baseBench();
  const navegador = await abrirNavegador();
  const programa = await iniciarSobreBase(navegador, base, { "talvex-tracker.barra-filtros-visible.v1": "true" });
  // Every load of the page notes when the report's rows are first painted.
  await programa.contexto.addInitScript((listo: string) => {
    const w = window as unknown as { filasInforme?: number };
    const cumple = new Function(`return (${listo})`) as () => boolean;
    const observador = new MutationObserver(() => {
      if (!cumple()) return;
      observador.disconnect();
      requestAnimationFrame(() => {
        const canal = new MessageChannel();
        canal.port1.onmessage = () => (w.filasInforme = performance.now());
        canal.port2.postMessage(null);
      });
    });
    addEventListener("DOMContentLoaded", () =>
      observador.observe(document.body, { childList: true, subtree: true, characterData: true, attributes: true }),
    );
  }, kInformeListo);

  try {
    await acciones(programa, base);
  } finally {
    await programa.detener().catch(() => undefined);
    await navegador.close();
  }
});

async function acciones(programa: Programa, base: string): Promise<void> {
  const cargaFrio = carga();
  const p = await programa.abrir("main");
  seguirComandos(p);
  const inicio = await cargaPagina(p);
  await p.setViewportSize({ width: 1600, height: 1000 });
  const enBase = await p.getByText(/^[1-9][\d.]* manos en la base$/).textContent();
  const sujeto = await p.locator("select#sujeto").evaluate((s: HTMLSelectElement) => s.selectedOptions[0]?.textContent ?? "");
  console.log(`${base}: ${enBase}; subject ${sujeto}; ${primerUsoMemoria()}`);
  await quieta(p);
  const cargaCaliente = carga();
  await p.reload();
  const recarga = await cargaPagina(p);
  console.log(linea("start (then reload) → report rows", inicio, recarga, cargaFrio, cargaCaliente));
  await quieta(p);

  const posiciones = p.getByRole("group", { name: "Posición" });
  const mesa = p.getByRole("group", { name: "Jugadores" });
  const pulsar = (grupo: typeof posiciones, nombre: string) => () => grupo.getByRole("button", { name: nombre, exact: true }).click();

  // Each click, and the click that takes it back (a position button toggles; the table sizes are a choice of one).
  for (const [nombre, grupo, boton, deshacer] of [
    ["one filter click: position BTN → figures and report", posiciones, "BTN", "BTN"],
    ["one filter click: players HU → figures and report", mesa, "HU", "Todos"],
  ] as const) {
    await accionDoble(
      nombre,
      () => clicFiltro(p, pulsar(grupo, boton)),
      async () => {
        await clicFiltro(p, pulsar(grupo, deshacer));
        await quieta(p);
        return clicFiltro(p, pulsar(grupo, boton));
      },
    );
    await clicFiltro(p, pulsar(grupo, deshacer));
    await quieta(p);
  }

  const tres = [pulsar(posiciones, "CO"), pulsar(posiciones, "HJ"), pulsar(posiciones, "MP")];
  await accionDoble(
    "three position clicks 150 ms apart (CO, HJ, MP) → the last one's figures and report",
    () => rafaga(p, tres),
    async () => {
      await rafaga(p, tres);
      return rafaga(p, tres);
    },
  );
  await rafaga(p, tres);

  // The detail of the total row's VPIP: its summary and first tab.
  // The total row's cell under the "VPIP" header.
  const vpip = p.locator("[data-celda-vpip] button");
  await p.evaluate(() => {
    const tabla = document.querySelector("table.tabla-informe");
    const cabeceras = [...(tabla?.querySelectorAll("thead tr:last-child th") ?? [])];
    const i = cabeceras.findIndex((c) => c.textContent?.replace(/[▲▼]/g, "").trim() === "VPIP");
    const celda = tabla?.querySelector("tbody tr:last-child")?.children[i];
    celda?.setAttribute("data-celda-vpip", "");
  });
  const detalleListo = `(() => { const d = document.querySelector('dialog[open]'); return !!d && !!d.querySelector('.grande') && d.querySelectorAll('.celda-mano:not(.sin-manos)').length > 0; })()`;
  const abrirDetalle = () => medir(p, () => vpip.click(), detalleListo);
  await accionDoble("statistic detail (VPIP of the total row) → its figures and hand matrix", abrirDetalle, async () => {
    await p.keyboard.press("Escape");
    await quieta(p);
    return abrirDetalle();
  });
  await p.keyboard.press("Escape");
  await quieta(p);

  const secciones = p.getByRole("navigation", { name: "Secciones" });
  // The players view's request, to ask it again for another scope.
  const ultima: { busqueda: Record<string, unknown> | null } = { busqueda: null };
  p.on("request", (r) => {
    if (r.url().endsWith("/ipc/buscar_jugadores")) ultima.busqueda = (JSON.parse(r.postData() ?? "{}") as { busqueda: Record<string, unknown> }).busqueda;
  });
  const filasJugadores = ".tabla-jugadores tbody tr[data-indice]";
  const jugadoresListos = `document.querySelectorAll('${filasJugadores}').length > 0 && !document.querySelector('.pie-jugadores [role=status]')?.textContent?.startsWith('Buscando')`;
  const verJugadores = () => medir(p, () => secciones.getByRole("button", { name: "Jugadores", exact: true }).click(), jugadoresListos);
  await accionDoble("players section → its list", verJugadores, async () => {
    await secciones.getByRole("button", { name: "Estadísticas", exact: true }).click();
    await p.waitForFunction(informeListo);
    await quieta(p);
    return verJugadores();
  });
  await quieta(p);
  const nombres = await p.locator(`${filasJugadores} td:first-child`).allTextContents();
  const letras = (nombres.map((n) => n.replace(/[^A-Za-z]/g, "")).find((n) => n.length >= 6) ?? "abcd").slice(1, 5).toLowerCase();
  const nick = p.getByPlaceholder("Buscar por parte del nick");
  // From the last key to the painted rows; the view waits 250 ms after the last key before it asks.
  const buscar = async () => {
    await nick.fill(letras.slice(0, 3));
    const m = await medir(p, () => nick.press(letras[3]), `${jugadoresListos} || document.body.textContent.includes('Ningún jugador cumple')`);
    return m;
  };
  await accionDoble(`players search of four letters («${letras}», figures include the 250 ms pause)`, buscar, async () => {
    await nick.fill("");
    await quieta(p);
    return buscar();
  });
  // The view asks for the whole list again 250 ms after the box is emptied: answered before the next action,
  // which it would otherwise hold back.
  const todos = p.waitForResponse((r) => r.url().endsWith("/ipc/buscar_jugadores") && (r.request().postData() ?? "").includes('"texto":""'));
  await nick.fill("");
  await todos;
  await quieta(p);

  // A search of another scope with a spot (read from every seat, not from the players' summary: seconds of work)
  // aborted 300 ms after it was sent, then a small command at once: how long after the abort that command is
  // answered. The program serves one command at a time, so the answer waits for whatever still runs of the search.
  const busqueda = ultima.busqueda;
  if (busqueda !== null) {
    for (const salas of [["winamax"], ["ipoker"]]) {
      const tras = await p.evaluate(async (cuerpo) => {
        const cabeceras = { "Content-Type": "application/json", "Talvex-Ventana": "main" };
        const control = new AbortController();
        const enviada = fetch("/ipc/buscar_jugadores", { method: "POST", headers: cabeceras, body: cuerpo, signal: control.signal }).catch(() => null);
        await new Promise((r) => setTimeout(r, 300));
        control.abort();
        const abortada = performance.now();
        await fetch("/ipc/estado_base", { method: "POST", headers: cabeceras, body: "{}" });
        await enviada;
        return performance.now() - abortada;
      }, JSON.stringify({ busqueda: { ...busqueda, salas, spot: "vpip" } }));
      console.log(`a players search with a spot (rooms ${salas[0]}) aborted after 300 ms → the next command answered ${ms(tras)} after the abort [${carga()}]`);
      await quieta(p);
    }
  }
  await secciones.getByRole("button", { name: "Estadísticas", exact: true }).click();
  await p.waitForFunction(informeListo);
  await quieta(p);

  const modo = p.getByRole("radiogroup", { name: "Modo: cash o torneos" });
  const cambiarModo = (nombre: string) => clicFiltro(p, () => modo.getByRole("radio", { name: new RegExp(nombre) }).click());
  await accionDoble("mode switch Cash → Torneos → report", () => cambiarModo("Torneos"), async () => {
    await cambiarModo("Cash");
    await quieta(p);
    return cambiarModo("Torneos");
  });
  await cambiarModo("Cash");
  await quieta(p);

  await p.getByRole("tab", { name: "Manos" }).click();
  const filasManos = ".tabla-manos tbody tr";
  await p.locator(filasManos).first().waitFor({ timeout: 600_000 });
  await quieta(p);
  const ordenarNeto = async () => {
    await p.evaluate((sel) => {
      (window as unknown as { primeraAntes?: string }).primeraAntes = document.querySelector(sel)?.textContent ?? "";
    }, filasManos);
    return medir(
      p,
      () => p.locator(".tabla-manos thead").getByRole("button", { name: /^Neto/ }).click(),
      `(() => { const f = document.querySelector('${filasManos}'); return !!f && f.textContent !== window.primeraAntes; })()`,
    );
  };
  await accionDoble("hand list sorted by Neto (then back and again)", ordenarNeto, async () => {
    await ordenarNeto();
    await quieta(p);
    return ordenarNeto();
  });

}
