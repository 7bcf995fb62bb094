// The summaries section over a generated history, in chromium against the real program: how long the example's
// postflop sheet (18 × 4, 14 bars, four tabs) and its page of six matrices take to paint after their data
// arrive, and how long a key typed into a cell of a full 60 × 24 sheet takes to show. Figures are printed,
// never checked: this is not a test.
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import type { Page } from "playwright-core";
import { afterAll, it } from "vitest";

import { abrirNavegador, importarEnPaginaAparte, iniciarPrograma } from "../pruebas/navegador/programa";
import { ms, rutaDev } from "./medidas";

const kManos = Number(process.env.TALVEX_BENCH_MANOS ?? 5_000);
const kTeclas = 30;
const carpeta = mkdtempSync(join(tmpdir(), "talvex-rendimiento-resumenes-"));
afterAll(() => rmSync(carpeta, { recursive: true, force: true }));

// A summary whose one sheet is full: 60 rows of 24 text cells.
const kLleno = {
  lista: [
    {
      id: "lleno",
      nombre: "Lleno",
      paginas: [{ id: "hoja", nombre: "Llena", filas: Array.from({ length: 60 }, (_, f) => Array.from({ length: 24 }, (_, c) => ({ tipo: "texto", texto: `${f}·${c}` }))) }],
    },
  ],
  activo: "lleno",
};

// In the page: from the click on a page's button to the frame where its sheet is computed, and from the last
// answer of the back end to that frame.
async function pintarPagina(pagina: Page, nombre: string): Promise<{ total: number; trasDatos: number }> {
  return pagina.evaluate(async (boton) => {
    const inicio = performance.now();
    const b = [...document.querySelectorAll<HTMLElement>("nav[aria-label='Páginas'] button")].find((x) => x.textContent === boton);
    b?.click();
    const listo = () => document.querySelector(".barra-resumenes .cargando") === null && document.querySelector("table.hoja-resumen td") !== null;
    await new Promise((r) => requestAnimationFrame(r));
    while (!listo()) await new Promise((r) => requestAnimationFrame(r));
    await new Promise((r) => requestAnimationFrame(r));
    const fin = performance.now();
    const respuestas = (performance.getEntriesByType("resource") as PerformanceResourceTiming[]).filter(
      (e) => e.name.includes("/ipc/") && e.responseEnd >= inicio && e.responseEnd <= fin,
    );
    const ultima = Math.max(inicio, ...respuestas.map((e) => e.responseEnd));
    return { total: fin - inicio, trasDatos: fin - ultima };
  }, nombre);
}

it(`summaries section over ${kManos} generated hands`, { timeout: 1_800_000 }, async () => {
  const generada = join(carpeta, "generada");
  const dev = rutaDev();
  execFileSync(dev, ["generar", "--manos", String(kManos), "--semilla", "5", generada], { stdio: "ignore" });
  const navegador = await abrirNavegador();
  const programa = await iniciarPrograma(navegador, {
    preparar: (datos) => {
      mkdirSync(join(datos, "almacen"));
      writeFileSync(join(datos, "almacen", "talvex-tracker.resumenes.v1.json"), JSON.stringify(kLleno));
    },
  });
  await importarEnPaginaAparte(programa, generada);
  const pagina = await programa.contexto.newPage();
  await pagina.setViewportSize({ width: 1600, height: 1000 });
  await pagina.goto(`${programa.origen}/`);
  await pagina.getByText(/^[1-9][\d.]* manos en la base$/).waitFor({ timeout: 600_000 });
  await pagina.getByRole("navigation", { name: "Secciones" }).getByRole("button", { name: "Resúmenes", exact: true }).click();
  await pagina.getByRole("combobox", { name: "Resumen", exact: true }).selectOption({ label: "Ejemplo de resumen" });
  await pagina.getByRole("navigation", { name: "Páginas" }).getByRole("button", { name: "Preflop" }).click();
  await pagina.locator("table.hoja-resumen td[title^='VPIP · ']").waitFor({ timeout: 120_000 });
  for (const nombre of ["Postflop", "Rangos"]) {
    const { total, trasDatos } = await pintarPagina(pagina, nombre);
    console.log(`${nombre}: click to computed sheet ${ms(total)}; paint after the last answer ${ms(trasDatos)}`);
  }

  await pagina.getByRole("combobox", { name: "Resumen", exact: true }).selectOption({ label: "Lleno" });
  await pagina.getByRole("button", { name: "Editar" }).click();
  await pagina.locator("table.hoja-resumen tr:nth-child(30) > td:nth-child(12)").click();
  const tiempos = await pagina.evaluate(async (teclas) => {
    // Looked up at every frame: the sheet may draw the edited cell as a new element.
    const celda = () => document.querySelector("table.hoja-resumen tr:nth-child(30) > td:nth-child(12)")?.textContent;
    const hasta = async (texto: string) => {
      const inicio = performance.now();
      while (celda() !== texto) { if (performance.now() - inicio > 5000) throw new Error(`cell shows ${JSON.stringify(celda())}, wanted ${texto}; active ${document.activeElement?.tagName}`); await new Promise((r) => requestAnimationFrame(r)); }
      await new Promise((r) => requestAnimationFrame(r));
      return performance.now() - inicio;
    };
    const salida: number[] = [];
    // The first key reaches the sheet; the rest go to the cell's text field, where the caret waits.
    let inicio = performance.now();
    document.dispatchEvent(new KeyboardEvent("keydown", { key: "a", bubbles: true, cancelable: true }));
    await hasta("a");
    salida.push(performance.now() - inicio);
    const campo = document.activeElement;
    if (!(campo instanceof HTMLInputElement)) throw new Error(`the caret is not in the cell's text field but in ${campo?.tagName}`);
    for (let i = 1; i < teclas; i++) {
      inicio = performance.now();
      campo.value += "b";
      campo.dispatchEvent(new Event("input", { bubbles: true }));
      await hasta(campo.value);
      salida.push(performance.now() - inicio);
    }
    return salida;
  }, kTeclas);
  const orden = [...tiempos].sort((a, b) => a - b);
  console.log(
    `typing into a cell of a 60 × 24 sheet, ${tiempos.length} keys, key to painted frame: first ${ms(tiempos[0])}, median ${ms(orden[Math.floor(orden.length / 2)])}, worst ${ms(orden.at(-1) ?? 0)}`,
  );
  await programa.detener();
  await navegador.close();
});
