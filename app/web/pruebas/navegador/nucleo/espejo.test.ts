import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { abrirNavegador, cargarArranque, esperar, iniciarPrograma, type Programa } from "../programa";

type ConArranque = { arranque: typeof import("../../../src/index") };

let navegador: Browser;
let programa: Programa;

beforeAll(async () => {
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador);
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
});

// A page whose mirror has started, recording the "storage" events of mirrored keys.
async function ventana(etiqueta: string): Promise<Page> {
  const pagina = await programa.abrir(etiqueta);
  await pagina.locator("#app main").waitFor();
  await cargarArranque(pagina);
  await pagina.evaluate(() => {
    const w = window as unknown as { claves: (string | null)[] };
    w.claves = [];
    window.addEventListener("storage", (e) => {
      if (e.key?.startsWith("talvex-tracker.")) w.claves.push(e.key);
    });
  });
  return pagina;
}

function escribir(pagina: Page, clave: string, texto: string | null): Promise<void> {
  return pagina.evaluate(
    ([c, t]) => {
      const { almacenEspejo } = (window as unknown as ConArranque).arranque;
      if (t === null) almacenEspejo.removeItem(c);
      else almacenEspejo.setItem(c, t);
    },
    [clave, texto] as const,
  );
}

const claves = (pagina: Page) => pagina.evaluate(() => (window as unknown as { claves: string[] }).claves);

describe("settings mirror across windows", () => {
  it("gives the other window one storage event and the writer none", async () => {
    const principal = await ventana("main");
    const notas = await ventana("notas-x");

    await escribir(principal, "talvex-tracker.columnas.v1", "[1,2]");
    await notas.waitForFunction(() => (window as unknown as { claves: string[] }).claves.length > 0);
    // The writer's own notice came before this one on its stream: seeing this one, it has seen its own.
    await escribir(notas, "talvex-tracker.grupos.v1", "[]");
    await principal.waitForFunction(() => (window as unknown as { claves: string[] }).claves.length > 0);

    expect(await claves(notas)).toEqual(["talvex-tracker.columnas.v1"]);
    expect(await claves(principal)).toEqual(["talvex-tracker.grupos.v1"]);
    const leido = await notas.evaluate(() =>
      (window as unknown as ConArranque).arranque.almacenEspejo.getItem("talvex-tracker.columnas.v1"),
    );
    expect(leido).toBe("[1,2]");
    expect(programa.almacenado("talvex-tracker.columnas.v1")).toBe("[1,2]");
    await principal.close();
    await notas.close();
  });

  it("keeps a write made just before the page closes", async () => {
    const pagina = await ventana("main");
    await escribir(pagina, "talvex-tracker.paleta.v1", '"pio"');
    await pagina.close({ runBeforeUnload: true });
    await esperar(() => programa.almacenado("talvex-tracker.paleta.v1") === '"pio"', "the flushed write");
  });

  it("never sends the change notices to the store, and keeps the language there", async () => {
    const pagina = await ventana("main");
    await escribir(pagina, "talvex-tracker.nota-mano-cambio.v1", '{"t":1}');
    await escribir(pagina, "talvex-tracker.notas-jugador-cambio.v1", '{"t":2}');
    await escribir(pagina, "talvex-tracker.idioma.v1", "en");
    // Written after the others: once it is stored, they would have been too.
    await esperar(() => programa.almacenado("talvex-tracker.idioma.v1") !== null, "the mirrored write");
    expect(programa.almacenado("talvex-tracker.idioma.v1")).toBe("en");
    expect(programa.almacenado("talvex-tracker.nota-mano-cambio.v1")).toBeNull();
    expect(programa.almacenado("talvex-tracker.notas-jugador-cambio.v1")).toBeNull();
    expect(await pagina.evaluate(() => localStorage.getItem("talvex-tracker.idioma.v1"))).toBeNull();
    await escribir(pagina, "talvex-tracker.idioma.v1", null);
    await esperar(() => programa.almacenado("talvex-tracker.idioma.v1") === null, "the removed language");
    await pagina.close();
  });

  it("refuses the shell's window operations where the window's set lacks them", async () => {
    const principal = await ventana("main");
    const notas = await ventana("notas-x");
    const titulo = (p: Page) =>
      p.evaluate(() =>
        fetch("/nativo/ventana_titulo", {
          method: "POST",
          headers: { "Content-Type": "application/json", "Talvex-Ventana": new URLSearchParams(location.search).get("etiqueta") ?? "main" },
          body: JSON.stringify({ titulo: "Notas" }),
        }).then((r) => r.status),
      );
    expect(await titulo(principal)).toBe(403);
    expect(await titulo(notas)).toBe(200);
    await principal.close();
    await notas.close();
  });
});
