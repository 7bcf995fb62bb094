import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import {
  abrirNavegador,
  cargarArranque,
  esperar,
  importarEnPaginaAparte,
  iniciarPrograma,
  type Programa,
} from "../programa";

type ConArranque = { arranque: typeof import("../../../src/index") };

// Two PokerStars cash hands of "Heroe": a raise that wins at showdown and a blind lost.
const kManos = join(import.meta.dirname, "datos");

let navegador: Browser;
let programa: Programa;
let principal: Page;
// Where every file dialog of the program answers: the marked hands' CSV file.
let carpeta: string;
const peticiones: { filtro: Record<string, unknown>; limite: number; desplazamiento: number; orden: unknown }[] = [];

function invocar(comando: string, argumentos: Record<string, unknown> = {}): Promise<unknown> {
  return principal.evaluate(
    ([c, a]) => (window as unknown as ConArranque).arranque.invocar(c, a),
    [comando, argumentos] as const,
  );
}

beforeAll(async () => {
  navegador = await abrirNavegador();
  carpeta = mkdtempSync(join(tmpdir(), "talvex-marcadas-"));
  programa = await iniciarPrograma(navegador, { elegir: join(carpeta, "marcadas.csv") });
  await programa.contexto.addInitScript(() => localStorage.setItem("talvex-tracker.idioma.v1", "es"));
  expect(await importarEnPaginaAparte(programa, kManos)).toBe(2);
  principal = await programa.abrir("main");
  principal.on("request", (r) => {
    if (r.url().endsWith("/ipc/lista_manos")) peticiones.push(JSON.parse(r.postData() ?? "{}"));
  });
  await principal.getByText("2 manos en la base").waitFor();
  await cargarArranque(principal);
  await invocar("guardar_etiqueta", { id: null, nombre: "Repasar", color: "#e8574f" });
  const [etiqueta] = (await invocar("listar_etiquetas")) as { id: number }[];
  for (const mano of ["pokerstars:250000000001", "pokerstars:250000000003"])
    await invocar("etiquetar_mano", { handKey: mano, etiquetas: [etiqueta.id] });
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
  rmSync(carpeta, { recursive: true, force: true });
});

const filas = () => principal.locator(".tabla-manos tbody tr");
const cabecera = (nombre: RegExp) => principal.getByRole("columnheader", { name: nombre });

describe("the marked hands' list", () => {
  it("asks the first page newest first and shows the subject's hands", async () => {
    // The main window draws the list's sheet of faces while idle, before any list asks for it.
    await expect
      .poll(() => principal.evaluate(() => [...document.head.querySelectorAll("style")].some((s) => s.textContent?.startsWith(".hoja-talvex-26{"))))
      .toBe(true);
    expect(await filas().count()).toBe(0);
    await principal.getByRole("navigation", { name: "Secciones" }).getByRole("button", { name: "Manos marcadas" }).click();
    await principal.getByText("Página 1 de 1").waitFor();
    await filas().nth(1).waitFor();
    expect(await filas().count()).toBe(2);
    expect(peticiones.at(-1)).toMatchObject({
      filtro: { jugador: "Heroe", marcadas: true },
      limite: 100,
      desplazamiento: 0,
      orden: { columna: "fecha", descendente: true },
    });
    expect(await cabecera(/^Fecha/).getAttribute("aria-sort")).toBe("descending");
    expect(await principal.getByRole("button", { name: "‹" }).isDisabled()).toBe(true);
    expect(await principal.getByRole("button", { name: "›" }).isDisabled()).toBe(true);
    // The cards are drawn, never their codes as text.
    expect(await filas().first().getByRole("img", { name: /.+/ }).count()).toBeGreaterThan(1);
    // The default set's vector faces are drawn once as one bitmap sheet of the list's height, each card showing
    // its face of it.
    const primeraCarta = filas()
      .first()
      .getByRole("img", { name: / de (picas|corazones|diamantes|tréboles)$/ })
      .first();
    await expect
      .poll(() =>
        primeraCarta.evaluate((c) => {
          const estilo = getComputedStyle(c);
          return [c.tagName, estilo.backgroundImage.slice(0, 27), c.getBoundingClientRect().height];
        }),
      )
      .toEqual(["SPAN", 'url("data:image/png;base64,', 26]);
  });

  it("sorts a new column descending, flips it on a second click and asks each order", async () => {
    const antes = peticiones.length;
    await principal.getByRole("button", { name: "Neto", exact: true }).click();
    await principal.getByRole("button", { name: "Neto ▼" }).waitFor();
    expect(await cabecera(/^Neto/).getAttribute("aria-sort")).toBe("descending");
    expect(await cabecera(/^Fecha/).getAttribute("aria-sort")).toBe("none");
    await principal.getByRole("button", { name: "Neto ▼" }).click();
    await principal.getByRole("button", { name: "Neto ▲" }).waitFor();
    await esperar(() => peticiones.length >= antes + 2, "two ordered requests");
    expect(peticiones.slice(antes).map((p) => [p.orden, p.desplazamiento])).toEqual([
      [{ columna: "neto", descendente: true }, 0],
      [{ columna: "neto", descendente: false }, 0],
    ]);
    // Ascending by result: the lost blind first.
    await filas().first().locator("td.pierde").first().waitFor();
  });

  it("stores details mode and shows the street chips, the subject's underlined", async () => {
    await principal.getByRole("checkbox", { name: "Detalles" }).check();
    await principal.getByRole("columnheader", { name: "Acciones" }).first().waitFor();
    await expect.poll(() => programa.almacenado("talvex-tracker.manos-detalles.v1")).toBe("true");
    const propia = principal.locator(".ficha.sujeto", { hasText: "R 2,5" });
    await propia.waitFor();
    await principal.getByRole("checkbox", { name: "Detalles" }).uncheck();
    await principal.getByRole("columnheader", { name: /^Línea/ }).waitFor();
  });

  it("offers the detail and the replayer on the context menu, closed by Escape", async () => {
    await filas().first().click({ button: "right" });
    const menu = principal.getByRole("menu");
    await menu.getByRole("menuitem", { name: "Abrir en el replayer" }).waitFor();
    // The focus moves to the first item once the menu is drawn, a frame after it shows.
    await expect.poll(() => menu.getByRole("menuitem").first().evaluate((b) => b === document.activeElement)).toBe(true);
    await principal.keyboard.press("Escape");
    await menu.waitFor({ state: "detached" });
  });

  it("exports the tagged hands to the CSV file the dialog answers", async () => {
    await principal.getByRole("button", { name: "Exportar CSV" }).click();
    await principal.getByRole("status").getByText("Exportadas 2 manos.").waitFor();
    const csv = readFileSync(join(carpeta, "marcadas.csv"), "utf8");
    const [cabeza, ...lineas] = csv.replace(/^\uFEFF/, "").trim().split(/\r?\n/);
    const columna = (nombre: string) => lineas.map((l) => l.split(",")[cabeza.split(",").indexOf(nombre)]);
    expect(columna("mano").sort(), csv).toEqual(["250000000001", "250000000003"]);
    expect(columna("jugador"), csv).toEqual(["Heroe", "Heroe"]);
    expect(columna("marcas").every((m) => m !== ""), csv).toBe(true);
  });

  it("says so when no marked hand has a note", async () => {
    await principal.getByRole("button", { name: "✎ Con nota" }).click();
    await principal.getByText(/^No hay manos marcadas con esto/).waitFor();
    expect(await principal.getByRole("button", { name: "Exportar CSV" }).isDisabled()).toBe(true);
  });
});
