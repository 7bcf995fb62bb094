// The hand list and the players view over the benchmarks' database of a million hands, in chromium against the
// real program: the statistics page's "Manos" view of the hero in details mode, from the tab's click and from its
// answer to the painted page, its page turns alike with the requests each turn makes, and the players view's
// first 100 rows. Figures are printed, never checked: this is not a test.

import type { Page } from "playwright-core";
import { it } from "vitest";

import { abrirNavegador } from "../pruebas/navegador/programa";
import { baseBench, iniciarSobreBase, kManos } from "./base_bench";
import { carga, duracionRespuesta, medirPintado, ms, pintadoTrasDatos } from "./medidas";

// Turns through pages 2 to this one.
const kUltimaPagina = 10;

const filasManos = ".tabla-manos tbody tr";

// The page turn: from the click on "›" to the frame where the new page's rows are painted.
async function pasarPagina(pagina: Page): Promise<{ total: number; trasDatos: number | null }> {
  await pagina.evaluate((sel) => {
    (window as unknown as { primeraAntes?: string }).primeraAntes = document.querySelector(sel)?.textContent ?? "";
  }, filasManos);
  const pintado = await medirPintado(
    pagina,
    () => pagina.locator(".barra-lista-manos").getByRole("button", { name: "›" }).click(),
    `(() => { const f = document.querySelector('${filasManos}'); return !!f && f.textContent !== window.primeraAntes; })()`,
  );
  return { total: pintado.total, trasDatos: await pintadoTrasDatos(pagina, "lista_manos", pintado.fin) };
}

// Two frames, for a request the last paint might still cause.
const dosMarcos = (pagina: Page) =>
  pagina.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

it(`hand list and players view over ${kManos} hands`, { timeout: 3_600_000 }, async () => {
  const base = baseBench();
  const navegador = await abrirNavegador();
  const programa = await iniciarSobreBase(navegador, base, { "talvex-tracker.manos-detalles.v1": "true" });
  const pagina = await programa.abrir("main");
  await pagina.setViewportSize({ width: 1600, height: 1000 });
  const peticiones: { limite: unknown; desplazamiento: unknown }[] = [];
  // Every command the page sends, by name, to tell what else a step asks the program while the list waits.
  const comandos: string[] = [];
  pagina.on("request", (r) => {
    const comando = /\/ipc\/([a-z_]+)$/.exec(r.url())?.[1];
    if (comando) comandos.push(comando);
    if (comando === "lista_manos") peticiones.push(JSON.parse(r.postData() ?? "{}"));
  });
  const enviados = (desde: number) => {
    const cuenta = new Map<string, number>();
    for (const c of comandos.slice(desde)) cuenta.set(c, (cuenta.get(c) ?? 0) + 1);
    return [...cuenta].map(([c, n]) => `${c} ×${n}`).join(", ") || "none";
  };
  const enBase = pagina.getByText(/^[1-9][\d.]* manos en la base$/);
  await enBase.waitFor({ timeout: 600_000 });
  console.log(`${base}: ${await enBase.textContent()}`);

  const secciones = pagina.getByRole("navigation", { name: "Secciones" });
  await secciones.getByRole("button", { name: "Estadísticas", exact: true }).click();
  await pagina.locator("table.tabla-informe tbody tr").first().waitFor({ timeout: 600_000 });
  const sujeto = await pagina.locator("select#sujeto").evaluate((s: HTMLSelectElement) => s.selectedOptions[0]?.textContent ?? "");

  // Details mode is stored on: the street columns are there with the first page.
  const solicitudes = (desde: number) =>
    peticiones.slice(desde).map((p) => `limite ${String(p.limite)}, desplazamiento ${String(p.desplazamiento)}`).join("; ") || "none";
  let antes = peticiones.length;
  let antesComandos = comandos.length;
  const primera = await medirPintado(pagina, () => pagina.getByRole("tab", { name: "Manos" }).click(), `document.querySelectorAll('${filasManos}').length > 0`);
  const primeraTrasDatos = await pintadoTrasDatos(pagina, "lista_manos", primera.fin);
  await dosMarcos(pagina);
  const filas = await pagina.locator(filasManos).count();
  const detalles = (await pagina.getByRole("columnheader", { name: "Acciones" }).count()) > 0;
  const fichas = await pagina.locator(".tabla-manos .ficha").count();
  const paginas = await pagina.locator(".barra-lista-manos").getByText(/^Página /).textContent();
  console.log(`hand list of ${sujeto} (${paginas}, ${filas} rows, details ${detalles ? `on, ${fichas} chips` : "off"}):`);
  console.log(`  first page: tab click to painted ${ms(primera.total)}; paint after its data arrived ${ms(primeraTrasDatos)} [${carga()}]`);
  console.log(
    `    lista_manos requests: ${solicitudes(antes)}, its answer took ${ms(await duracionRespuesta(pagina, "lista_manos"))}; every command sent: ${enviados(antesComandos)}`,
  );

  for (let p = 2; p <= kUltimaPagina; p++) {
    antes = peticiones.length;
    antesComandos = comandos.length;
    const turno = await pasarPagina(pagina);
    await dosMarcos(pagina);
    console.log(`  turn to page ${p}: click to painted ${ms(turno.total)}; paint after its data arrived ${ms(turno.trasDatos)} [${carga()}]`);
    console.log(
    `    lista_manos requests: ${solicitudes(antes)}, its answer took ${ms(await duracionRespuesta(pagina, "lista_manos"))}; every command sent: ${enviados(antesComandos)}`,
  );
  }

  const filasJugadores = ".tabla-jugadores tbody tr[data-indice]";
  antesComandos = comandos.length;
  const vista = await medirPintado(
    pagina,
    () => secciones.getByRole("button", { name: "Jugadores", exact: true }).click(),
    `document.querySelectorAll('${filasJugadores}').length > 0 && !document.querySelector('.pie-jugadores [role=status]')?.textContent?.startsWith('Buscando')`,
  );
  const vistaTrasDatos = await pintadoTrasDatos(pagina, "buscar_jugadores", vista.fin);
  const jugadores = await pagina.locator(filasJugadores).count();
  const estado = await pagina.locator(".pie-jugadores [role=status]").textContent();
  console.log(`players view (${estado}, ${jugadores} rows drawn):`);
  console.log(`  section click to painted ${ms(vista.total)}; paint after its data arrived ${ms(vistaTrasDatos)} [${carga()}]`);
  console.log(`    every command sent: ${enviados(antesComandos)}; the buscar_jugadores answer took ${ms(await duracionRespuesta(pagina, "buscar_jugadores"))}`);
  await pagina.evaluate((sel) => {
    (window as unknown as { primeraAntes?: string }).primeraAntes = document.querySelector(sel)?.textContent ?? "";
  }, filasJugadores);
  const siguiente = await medirPintado(
    pagina,
    () => pagina.getByRole("button", { name: "Página siguiente" }).click(),
    `(() => { const f = document.querySelector('${filasJugadores}'); return !!f && f.textContent !== window.primeraAntes; })()`,
  );
  console.log(
    `  turn to page 2: click to painted ${ms(siguiente.total)}; paint after its data arrived ${ms(await pintadoTrasDatos(pagina, "buscar_jugadores", siguiente.fin))} [${carga()}]`,
  );
  await programa.detener();
  await navegador.close();
});
