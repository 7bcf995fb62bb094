// The statistics page over a generated history, in chromium against the real program: how long the first
// report takes to show, how long a long report (by hand class, 169 rows and the total) takes to paint after
// its rows arrive, a re-sort of it, and the frames of a scroll through it; a report of 1,000 rows and a graph of
// up to 1,500 points. Figures are printed, never checked: this is not a test.
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import type { Page } from "playwright-core";
import { afterAll, it } from "vitest";

import { abrirNavegador, iniciarPrograma } from "../pruebas/navegador/programa";
import { carga, medirPintado, ms, pintadoTrasDatos, rutaDev } from "./medidas";

const kManos = Number(process.env.TALVEX_BENCH_MANOS ?? 20_000);
const kFilasLargas = 1_000;
const carpeta = mkdtempSync(join(tmpdir(), "talvex-rendimiento-"));
afterAll(() => rmSync(carpeta, { recursive: true, force: true }));

// A generated history's days span at most two years and its cash hands fall on a few of them. So that the by-day
// report has 1,000 rows answered by the program itself, each with a few dozen hands as a regular's days have, the
// cash hands are imported `kCopias` times under other numbers and the k-th of them is moved to the
// (k mod 1,000)-th day from 2023-01-01, at noon.
const kCopias = 10;

function historial(): string {
  const dev = rutaDev();
  const generada = join(carpeta, "generada");
  execFileSync(dev, ["generar", "--manos", String(kManos), "--semilla", "11", generada], { stdio: "ignore" });
  const importar = join(carpeta, "importar");
  mkdirSync(importar);
  let mano = 0;
  const dia = (k: number) => new Date(Date.UTC(2023, 0, 1) + (k % kFilasLargas) * 86_400_000).toISOString().slice(0, 10).replaceAll("-", "/");
  for (const nombre of readdirSync(generada)) {
    if (/-pokerstars-torneo\.txt$/.test(nombre)) copyFileSync(join(generada, nombre), join(importar, nombre));
    if (!/-pokerstars\.txt$/.test(nombre)) continue;
    const original = readFileSync(join(generada, nombre), "utf8");
    for (let copia = 0; copia < kCopias; copia++) {
      const texto = original.replace(
        /^(\uFEFF?PokerStars Hand #)(\d+)(:.* - )\d{4}\/\d\d\/\d\d \d+(:\d\d:\d\d) CES?T \[\d{4}\/\d\d\/\d\d \d+(:\d\d:\d\d) ET\]/gm,
        (_, inicio: string, numero: string, medio: string, reloj: string, relojEt: string) => {
          const d = dia(mano++);
          return `${inicio}${BigInt(numero) + BigInt(copia) * 10n ** 11n}${medio}${d} 12${reloj} CET [${d} 6${relojEt} ET]`;
        },
      );
      writeFileSync(join(importar, `${copia}-${nombre}`), texto);
    }
  }
  return importar;
}

// Re-sorts the shown report on "Manos": from the header click to the end of the next frame's layout and paint
// (a message posted by the frame's callback is read after them).
function reordenarPorManos(pagina: Page): Promise<number> {
  return pagina.evaluate(async () => {
    const th = [...document.querySelectorAll<HTMLElement>("table.tabla-informe thead th")].find((e) =>
      e.textContent?.startsWith("Manos"),
    );
    const inicio = performance.now();
    th?.click();
    await new Promise((r) =>
      requestAnimationFrame(() => {
        const canal = new MessageChannel();
        canal.port1.onmessage = r;
        canal.port2.postMessage(null);
      }),
    );
    return performance.now() - inicio;
  });
}

// Answers the requests of `comando` whose arguments `elegir` accepts with the program's answer widened by
// `ensanchar`, as a longer history would answer; the others go through unchanged.
async function ensancharRespuestas<A, R>(
  pagina: Page,
  comando: string,
  elegir: (argumentos: A) => boolean,
  ensanchar: (respuesta: R, argumentos: A) => R,
): Promise<void> {
  await pagina.route(`**/ipc/${comando}`, async (ruta) => {
    const argumentos = JSON.parse(ruta.request().postData() ?? "{}") as A;
    if (!elegir(argumentos)) return ruta.continue();
    const respuesta = await ruta.fetch();
    await ruta.fulfill({ response: respuesta, json: ensanchar((await respuesta.json()) as R, argumentos) });
  });
}

it(`statistics page over ${kManos} generated hands`, { timeout: 1_800_000 }, async () => {
  const importar = historial();
  const navegador = await abrirNavegador();
  const programa = await iniciarPrograma(navegador, { elegir: importar });
  await programa.contexto.addInitScript(() => localStorage.setItem("talvex-tracker.idioma.v1", "es"));
  const pagina = await programa.abrir("main");
  const main = pagina.getByRole("main");
  const t0 = Date.now();
  await main.getByRole("button", { name: "Importar carpeta" }).click();
  await pagina.getByText(/^[1-9][\d.]* manos en la base$/).waitFor({ timeout: 1_500_000 });
  await pagina.getByRole("button", { name: "Importando…" }).first().waitFor({ state: "detached", timeout: 1_500_000 });
  console.log(`import: ${((Date.now() - t0) / 1000).toFixed(1)} s, ${await pagina.getByText(/manos en la base$/).textContent()}`);
  await pagina.getByRole("radiogroup", { name: "Modo: cash o torneos" }).getByRole("radio", { name: "Cash" }).click();

  const filas = "document.querySelectorAll('table.tabla-informe tbody tr[data-indice]').length > 0";
  const seccion = pagina.getByRole("navigation", { name: "Secciones" }).getByRole("button", { name: "Estadísticas", exact: true });
  await seccion.click();
  await main.locator("table.tabla-informe tbody tr").first().waitFor({ timeout: 120_000 });
  // The window opens on the statistics section: leave it, so that its button builds the page anew.
  await pagina.reload();
  await main.locator("table.tabla-informe tbody tr").first().waitFor({ timeout: 120_000 });
  await pagina.getByRole("navigation", { name: "Secciones" }).getByRole("button", { name: "Configuración", exact: true }).click();
  await pagina.getByRole("tablist", { name: "Configuración" }).waitFor();
  const primero = await medirPintado(pagina, () => seccion.click(), filas);
  console.log(`first report (by position): section click to painted table ${ms(primero.total)}`);
  console.log(`  paint after its data arrived: ${ms(await pintadoTrasDatos(pagina, "informe", primero.fin))} [${carga()}]`);

  const agrupar = main.locator(".columna-actual").getByRole("combobox", { name: "Agrupar por" });
  const porMano = await medirPintado(
    pagina,
    async () => void (await agrupar.selectOption("mano")),
    "(() => { const t = document.querySelector('table.tabla-informe'); return !!t && !!t.querySelector('thead th') && t.querySelector('thead th').textContent.trim() !== 'Posición' && !!t.querySelector('tbody tr[data-indice]'); })()",
  );
  const cuenta = await pagina.evaluate(() => ({
    total: Number(document.querySelector("table.tabla-informe")?.getAttribute("aria-rowcount") ?? 1) - 1,
    dibujadas: document.querySelectorAll("table.tabla-informe tbody tr[data-indice]").length,
  }));
  console.log(`report by hand class: ${cuenta.total} rows, ${cuenta.dibujadas} drawn`);
  console.log(`  choice to painted table ${ms(porMano.total)}; paint after its data arrived: ${ms(await pintadoTrasDatos(pagina, "informe", porMano.fin))} [${carga()}]`);

  console.log(`  re-sort on "Manos": ${ms(await reordenarPorManos(pagina))}`);

  const desplazamiento = await pagina.evaluate(async () => {
    const caja = document.querySelector<HTMLElement>(".columna-actual .tabla-desplazable");
    if (!caja) return null;
    const marcos: number[] = [];
    let maxDibujadas = 0;
    caja.scrollTop = 0;
    await new Promise((r) => requestAnimationFrame(r));
    while (caja.scrollTop + caja.clientHeight < caja.scrollHeight - 1) {
      const inicio = performance.now();
      caja.scrollTop += caja.clientHeight / 3;
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      marcos.push(performance.now() - inicio);
      maxDibujadas = Math.max(maxDibujadas, caja.querySelectorAll("tbody tr[data-indice]").length);
    }
    marcos.sort((a, b) => a - b);
    return {
      pasos: marcos.length,
      mediana: marcos[Math.floor(marcos.length / 2)] ?? 0,
      peor: marcos.at(-1) ?? 0,
      maxDibujadas,
      ultima: caja.querySelector("tbody tr[data-indice]:last-of-type")?.getAttribute("data-indice"),
    };
  });
  if (desplazamiento) {
    console.log(
      `  scroll to the end in ${desplazamiento.pasos} steps of a third of the view: two frames each, median ${ms(desplazamiento.mediana)}, worst ${ms(desplazamiento.peor)}; at most ${desplazamiento.maxDibujadas} rows drawn; last row drawn ${desplazamiento.ultima}`,
    );
  }
  const porDia = await medirPintado(
    pagina,
    async () => void (await agrupar.selectOption("dia")),
    `(() => { const t = document.querySelector('table.tabla-informe'); return !!t && t.getAttribute('aria-rowcount') === '${kFilasLargas + 2}' && !!t.querySelector('tbody tr[data-indice]'); })()`,
  );
  console.log(`report of ${kFilasLargas} day rows: choice to painted table ${ms(porDia.total)}; paint after its data arrived: ${ms(await pintadoTrasDatos(pagina, "informe", porDia.fin))} [${carga()}]`);
  console.log(`  re-sort on "Manos": ${ms(await reordenarPorManos(pagina))}`);

  // The graph asks for up to 1,500 points and the program may answer fewer: its answer is widened to as many
  // points, the real series repeated, each repeat going on from where the last one ended.
  let puntos = 0;
  await ensancharRespuestas<{ maxPuntos: number }, Record<string, number>[]>(
    pagina,
    "grafica",
    () => true,
    (serie, { maxPuntos }) => {
      const ultimo = serie[serie.length - 1] ?? {};
      const ancha = Array.from({ length: serie.length > 0 ? maxPuntos : 0 }, (_, i) => {
        const vuelta = Math.floor(i / serie.length);
        const punto = serie[i % serie.length];
        return Object.fromEntries(
          Object.entries(punto).map(([campo, v]) => [campo, campo === "mano" ? i + 1 : v + vuelta * ultimo[campo]]),
        );
      });
      puntos = ancha.length;
      return ancha;
    },
  );
  const grafica = await pagina.evaluate(async () => {
    const pestana = [...document.querySelectorAll<HTMLElement>('[role="tab"]')].find((e) => e.textContent === "Gráfica");
    pestana?.click();
    const inicio = performance.now();
    while (!document.querySelector(".lienzo-grafica canvas")) {
      if (performance.now() - inicio > 120_000) return null;
      await new Promise((r) => setTimeout(r, 5));
    }
    // The end of the next frame's layout and paint, as for the report.
    await new Promise((r) =>
      requestAnimationFrame(() => {
        const canal = new MessageChannel();
        canal.port1.onmessage = r;
        canal.port2.postMessage(null);
      }),
    );
    const fin = performance.now();
    const respuesta = (performance.getEntriesByType("resource") as PerformanceResourceTiming[])
      .filter((e) => e.name.endsWith("/ipc/grafica"))
      .at(-1);
    return { trasDatos: respuesta ? fin - respuesta.responseEnd : null, pulsacion: fin - inicio };
  });
  console.log(
    `graph of ${puntos} points: tab to drawn ${grafica ? ms(grafica.pulsacion) : "–"}; drawn after its data arrived: ${grafica?.trasDatos != null ? ms(grafica.trasDatos) : "–"} [${carga()}]`,
  );
  await programa.detener();
  await navegador.close();
});
