import { join } from "node:path";

import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import {
  abrirNavegador,
  cargarArranque,
  fijarEspanolAlCargar,
  importarConBoton,
  iniciarPrograma,
  invocar,
  type Programa,
} from "../programa";

// Two PokerStars cash hands of "Heroe": a raise that wins at showdown, and a walk in his big blind whose
// button is a nick written as markup.
const kManos = join(import.meta.dirname, "datos_detalle");
const kNickMarcado = '<img src=x onerror="window.__x=1">';
const kWalk = "pokerstars:260000000002";
const kVentanaDetalle = "detalle-pokerstars-260000000002";
const kVentanaNota = "nota-pokerstars-260000000002";

let navegador: Browser;
let programa: Programa;
let principal: Page;

const marcaEjecutada = (p: Page) => p.evaluate(() => (window as unknown as { __x?: unknown }).__x);

beforeAll(async () => {
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador, { elegir: kManos });
  await fijarEspanolAlCargar(programa.contexto);
  principal = await programa.abrir("main");
  await importarConBoton(principal, "2 manos en la base");
  await cargarArranque(principal);
  await invocar(principal, "guardar_etiqueta", { id: null, nombre: "Repasar", color: "#e8574f" });
  const [etiqueta] = (await invocar(principal, "listar_etiquetas")) as { id: number }[];
  for (const mano of ["pokerstars:260000000001", kWalk]) await invocar(principal, "etiquetar_mano", { handKey: mano, etiquetas: [etiqueta.id] });
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
});

const seccion = (nombre: string) => principal.getByRole("navigation", { name: "Secciones" }).getByRole("button", { name: nombre });
const filas = () => principal.locator(".tabla-manos tbody tr");
const previa = () => principal.locator(".vista-previa-mano");

describe("the hand's summary beside the list", () => {
  it("shows the first row's hand once the preview is on, and the chosen row's on a click or an arrow", async () => {
    await seccion("Configuración").click();
    await principal.getByRole("tab", { name: "Manos" }).click();
    await principal.getByRole("checkbox", { name: "Vista previa en la lista de manos" }).check();
    await seccion("Manos marcadas").click();
    await filas().nth(1).waitFor();

    // Newest first: the walk, told as one count of folds and closed by its result, the big blind alone.
    await previa().getByText("Folds: 2").waitFor();
    expect(await previa().getByRole("heading", { name: "Prueba" }).isVisible()).toBe(true);
    expect(await previa().getByRole("heading", { name: "Resultado" }).isVisible()).toBe(true);
    expect(await previa().locator(".cierre-detalle li").count()).toBe(1);
    expect(await filas().first().getAttribute("aria-selected")).toBe("true");
    // The players from the one after the big blind round to him; the markup nick is text.
    const nombres = await previa().locator(".jugadores-detalle tbody .nombre-jugador").allTextContents();
    expect(nombres).toEqual([kNickMarcado, "Villano", "Heroe"]);
    // Anonymous names for every window: positions and "Hero", no "you".
    await previa().getByRole("button", { name: "Anónimo" }).click();
    await previa().getByRole("button", { name: "Hero", exact: true }).first().waitFor();
    expect(await previa().locator(".jugadores-detalle tbody .nombre-jugador").allTextContents()).toEqual(["BTN", "SB", "Hero"]);
    expect(await previa().getByText("(tú)").count()).toBe(0);
    await expect.poll(() => programa.almacenado("talvex-tracker.nombres-anonimos.v1")).toBe("true");
    await previa().getByRole("button", { name: "Anónimo" }).click();
    await previa().getByText("(tú)").waitFor();
    // The windows opened later read the names from the store: they wait until it keeps the change.
    await expect.poll(() => programa.almacenado("talvex-tracker.nombres-anonimos.v1")).toBe("false");

    await filas().first().focus();
    await principal.keyboard.press("ArrowDown");
    await previa().getByRole("heading", { name: "Showdown" }).waitFor();
    expect(await filas().nth(1).getAttribute("aria-selected")).toBe("true");
    expect(await previa().getByText("Carta alta").count()).toBe(2);
    // Cash amounts start in big blinds; a click turns every amount into chips and stores the unit.
    await previa().getByRole("button", { name: "2,5 bb" }).click();
    await previa().getByRole("button", { name: "2,5", exact: true }).waitFor();
    await expect.poll(() => programa.almacenado("talvex-tracker.unidad-importes-cash.v1")).toBe('"fichas"');

    await filas().first().click();
    await previa().getByText("Folds: 2").waitFor();
    expect(await marcaEjecutada(principal)).toBeUndefined();
  });

  it("scrolls the row an arrow picks into the list's own view, below its header", async () => {
    const tamano = principal.viewportSize();
    // A list box about a row high: the second row starts below its view.
    await principal.setViewportSize({ width: 1280, height: 110 });
    try {
      // Where the row lies in the list's box: "dentro" when whole between the header and the box's bottom.
      const lugar = (indice: number) =>
        principal.locator(".caja-manos").evaluate((caja, i) => {
          const fila = caja.querySelector(`tr[data-indice="${i}"]`)?.getBoundingClientRect();
          const cabecera = caja.querySelector("thead")?.getBoundingClientRect();
          if (!fila || !cabecera) return "sin dibujar";
          const dentro = fila.top >= cabecera.bottom - 0.5 && fila.bottom <= caja.getBoundingClientRect().bottom + 0.5;
          return dentro ? "dentro" : "fuera";
        }, indice);
      await filas().first().focus();
      await expect.poll(() => lugar(1)).toBe("fuera");
      await principal.keyboard.press("ArrowDown");
      await expect.poll(() => lugar(1)).toBe("dentro");
      expect(await filas().nth(1).evaluate((f) => f === document.activeElement)).toBe(true);
      await principal.keyboard.press("ArrowUp");
      await expect.poll(() => lugar(0)).toBe("dentro");
      expect(await filas().first().getAttribute("aria-selected")).toBe("true");
    } finally {
      if (tamano) await principal.setViewportSize(tamano);
    }
  });

  it("opens the player's profile from his name and a figure's detail from the profile, each closed by Escape", async () => {
    await previa().getByRole("button", { name: "Villano" }).first().click();
    const dialogo = principal.getByRole("dialog", { name: "Perfil de \u2068Villano\u2069" });
    await dialogo.getByText("Con todas sus manos de la base, de cash y de torneos, sin los filtros de la app.").waitFor();
    await dialogo.getByText("bb/100", { exact: true }).waitFor();
    await dialogo.getByRole("row", { name: /^VPIP/ }).getByRole("button").first().click();
    const detalle = principal.getByRole("dialog", { name: "VPIP", exact: true });
    await detalle.getByRole("tablist", { name: "Secciones del detalle" }).waitFor();
    await principal.keyboard.press("Escape");
    await detalle.waitFor({ state: "detached" });
    expect(await dialogo.isVisible()).toBe(true);
    await principal.keyboard.press("Escape");
    await dialogo.waitFor({ state: "detached" });
  });
});

describe("the hand's windows", () => {
  let detalle: Page;

  it("opens the detail window from the row's menu, which Escape closes", async () => {
    await filas().first().click({ button: "right" });
    await principal.getByRole("menuitem", { name: "Ver detalle" }).click();
    detalle = await programa.abrirVentana(kVentanaDetalle);
    await detalle.getByText("Folds: 2").waitFor();
    expect(await detalle.getByRole("heading", { name: "Resultado" }).isVisible()).toBe(true);
    expect(await detalle.getByText(kNickMarcado).first().isVisible()).toBe(true);
    expect(await marcaEjecutada(detalle)).toBeUndefined();
    // In its own window the note is a button to the note's window, and the replayer is one click away.
    await detalle.getByRole("button", { name: "▶ Replayer" }).waitFor();
    const cierre = detalle.waitForRequest((r) => r.url().endsWith("/ventana_cerrar"));
    await detalle.keyboard.press("Escape");
    await cierre;
  });

  it("writes the hand's note in its window, saved before Escape closes it, and the list follows", async () => {
    await detalle.getByRole("button", { name: /^✎ Nota/ }).click();
    const nota = await programa.abrirVentana(kVentanaNota);
    await nota.getByRole("heading", { name: "Nota de la mano" }).waitFor();
    const caja = nota.getByRole("textbox", { name: "Nota de la mano" });
    await expect.poll(() => caja.evaluate((c) => c === document.activeElement)).toBe(true);
    await nota.keyboard.type("Walk: revisar la defensa");
    const cierre = nota.waitForRequest((r) => r.url().endsWith("/ventana_cerrar"));
    await nota.keyboard.press("Escape");
    await cierre;
    expect(((await invocar(principal, "detalle_mano", { handKey: kWalk })) as { nota: string }).nota).toBe("Walk: revisar la defensa");
    await filas().first().getByLabel("Esta mano tiene nota").waitFor();
  });

  it("keeps the hand's note window and the list's preview in step: a save shows in the other, unsaved text survives it, spaces delete", async () => {
    const notaGuardada = async () => ((await invocar(principal, "detalle_mano", { handKey: kWalk })) as { nota: string | null }).nota;
    await filas().first().click();
    const alternar = previa().getByRole("button", { name: /Nota de la mano/ });
    if ((await alternar.getAttribute("aria-expanded")) !== "true") await alternar.click();
    const cajaPrevia = previa().getByRole("textbox", { name: "Nota de la mano" });
    await expect.poll(() => cajaPrevia.inputValue()).toBe("Walk: revisar la defensa");
    await detalle.getByRole("button", { name: /^✎ Nota/ }).click();
    const nota = await programa.abrirVentana(kVentanaNota);
    const cajaNota = nota.getByRole("textbox", { name: "Nota de la mano" });
    await expect.poll(() => cajaNota.inputValue()).toBe("Walk: revisar la defensa");
    // The notices the note window has been told of, heard after its editor (whose listener came first).
    await nota.evaluate(() => {
      const avisos: string[] = [];
      (window as unknown as { avisos: string[] }).avisos = avisos;
      window.addEventListener("storage", (e) => {
        if (e.key === "talvex-tracker.nota-mano-cambio.v1") avisos.push(e.newValue ?? "");
      });
    });
    const avisoRecibido = () => nota.evaluate(() => (window as unknown as { avisos: string[] }).avisos.join("\n"));
    // From here the windows' clocks move only when the test moves them, so a save waits for its 800 ms.
    await programa.contexto.clock.install();
    await programa.contexto.clock.pauseAt(Date.now() + 60_000);

    await cajaPrevia.fill("A");
    await programa.contexto.clock.runFor(800);
    await expect.poll(notaGuardada).toBe("A");
    await expect.poll(() => cajaNota.inputValue()).toBe("A");

    // Text typed in the note window and not yet saved is not replaced by the preview's save (on leaving its box).
    await cajaNota.fill("Texto sin guardar");
    await cajaPrevia.fill("A de nuevo");
    await cajaPrevia.blur();
    await expect.poll(avisoRecibido).toContain("A de nuevo");
    expect(await cajaNota.inputValue()).toBe("Texto sin guardar");
    expect(await notaGuardada()).toBe("A de nuevo");

    await programa.contexto.clock.runFor(800);
    await expect.poll(notaGuardada).toBe("Texto sin guardar");
    await expect.poll(() => cajaPrevia.inputValue()).toBe("Texto sin guardar");

    await cajaPrevia.fill("   ");
    await programa.contexto.clock.runFor(800);
    await expect.poll(notaGuardada).toBeNull();
    await expect.poll(() => cajaNota.inputValue()).toBe("");
  });
});
