import { join } from "node:path";

import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { TalvexFormato } from "../../../src/intercambio/formato-talvex";
import { abrirNavegador, cargarArranque, importarEnPaginaAparte, iniciarPrograma, type Programa } from "../programa";

type ConArranque = { arranque: typeof import("../../../src/index") };
type Respuesta = { acciones: { tipo: string; jugador: string }[]; jugadores: { nombre: string; ganado: number }[] };

// Two cash hands at 0.50/1 of "Heroe", "Villano" and a nick written as markup: the first ends on the flop when
// Heroe folds to Villano's bet (two blinds and five actions), the second goes to showdown.
const kManos = join(import.meta.dirname, "datos_replayer");
const kNick = '<img src=x onerror="window.__x=1">';
const kMano = "pokerstars:270000000001";
const kVentana = "replayer-pokerstars-270000000001";

let navegador: Browser;
let programa: Programa;
let principal: Page;

function invocar(comando: string, argumentos: Record<string, unknown> = {}): Promise<unknown> {
  return principal.evaluate(([c, a]) => (window as unknown as ConArranque).arranque.invocar(c, a), [comando, argumentos] as const);
}

const marcaEjecutada = (p: Page) => p.evaluate(() => (window as unknown as { __x?: unknown }).__x);

// A replayer window as the program opens it, with the system asking for reduced motion.
async function abrirReplayer(handKey: string, sujeto: string | null, etiqueta: string): Promise<Page> {
  await invocar("abrir_ventana_mano", { tipo: "replayer", handKey, sujeto });
  const ventana = await programa.abrirVentana(etiqueta);
  await ventana.emulateMedia({ reducedMotion: "reduce" });
  return ventana;
}

beforeAll(async () => {
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador);
  await programa.contexto.addInitScript(() => localStorage.setItem("talvex-tracker.idioma.v1", "es"));
  await programa.contexto.grantPermissions(["clipboard-read", "clipboard-write"], { origin: programa.origen });
  expect(await importarEnPaginaAparte(programa, kManos)).toBe(2);
  principal = await programa.abrir("main");
  await cargarArranque(principal);
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
});

describe("the replayer window", () => {
  let ventana: Page;
  const contador = () => ventana.locator(".contador-replayer");
  const enFrente = () => ventana.locator(".apuesta-replayer:not(.saliente)").allTextContents();

  it("opens after the forced bets, walks the hand with the keys and the log, and ends on its result", async () => {
    const mano = (await invocar("detalle_mano", { handKey: kMano })) as Respuesta;
    const total = mano.acciones.length;
    const inicial = mano.acciones.findIndex((a) => !["ante", "sb", "bb"].includes(a.tipo));
    expect([inicial, total]).toEqual([2, 7]);

    ventana = await abrirReplayer(kMano, "Heroe", kVentana);
    await ventana.getByText(`Acción ${inicial} de ${total}`).waitFor();
    expect(await ventana.getByRole("heading", { name: "Replayer" }).isVisible()).toBe(true);
    // The blinds are in front of their players; the pot has nothing collected yet.
    expect((await enFrente()).sort()).toEqual(["0,5 bb", "1 bb"]);
    expect(await ventana.locator(".bote-mesa").textContent()).toBe("Bote: 0 bb");
    // Heroe, the subject, sits at the bottom.
    const abajo = await ventana.locator(".placa-replayer.sujeto").getAttribute("data-jugador");
    expect(abajo).toBe("Heroe");

    const teclas: [string, number][] = [
      ["ArrowRight", 3],
      ["ArrowRight", 4],
      ["ArrowRight", 5],
      ["ArrowRight", 6],
      ["ArrowLeft", 5],
      ["Home", 0],
      ["ArrowLeft", 0],
      ["End", total],
      ["ArrowRight", total],
    ];
    const vistos: Record<number, string[]> = {};
    for (const [tecla, paso] of teclas) {
      await ventana.keyboard.press(tecla);
      await contador().filter({ hasText: `Acción ${paso} de ${total}` }).waitFor();
      vistos[paso] = (await enFrente()).sort();
      if (paso === 5) expect(await ventana.locator(".bote-mesa").textContent()).toBe("Bote: 0 bb");
      if (paso === 6) expect(await ventana.locator(".bote-mesa").textContent()).toBe("Bote: 7 bb");
    }
    // Stepping back over the flop brings the preflop bets back in front of the three players.
    expect(vistos[6]).toEqual(["4 bb"]);
    expect(vistos[5]).toEqual(["1 bb", "3 bb", "3 bb"]);
    // At the end: the result, the winner's line, no bets, and the hand's own pot (the flop bet came back).
    const resultado = ventana.locator(".resultado-registro");
    await resultado.getByRole("heading", { name: "Resultado" }).waitFor();
    const ganador = mano.jugadores.find((j) => j.ganado > 0)?.nombre;
    expect(await resultado.locator("li").allTextContents()).toEqual([`${ganador} gana 7 bb`]);
    expect(vistos[total]).toEqual([]);
    expect(await ventana.locator(".bote-mesa").textContent()).toBe("Bote: 7 bb");
    expect(await ventana.getByRole("button", { name: "Acción siguiente" }).isDisabled()).toBe(true);

    // A click on the log's third entry shows the table right after it.
    await ventana.getByRole("list", { name: "Acciones de la mano" }).getByRole("button").nth(2).click();
    await contador().filter({ hasText: `Acción 3 de ${total}` }).waitFor();
    // Space on a focused button presses only that button; elsewhere it plays, to the end.
    await ventana.getByRole("button", { name: "Acción siguiente" }).focus();
    await ventana.keyboard.press(" ");
    await contador().filter({ hasText: `Acción 4 de ${total}` }).waitFor();
    expect(await ventana.getByRole("button", { name: "Reproducir" }).isVisible()).toBe(true);
    await ventana.locator(".contador-replayer").click();
    await ventana.keyboard.press(" ");
    await ventana.getByRole("button", { name: "Pausa" }).waitFor();
    await contador().filter({ hasText: `Acción ${total} de ${total}` }).waitFor();
    await ventana.getByRole("button", { name: "Reproducir" }).waitFor();
  });

  it("shows the markup nick as text on its plate and in the log", async () => {
    await ventana.keyboard.press("Home");
    await contador().filter({ hasText: "Acción 0 de 7" }).waitFor();
    expect(await ventana.locator(".placa-replayer .nombre-jugador").allTextContents()).toContain(kNick);
    expect(await ventana.getByRole("list", { name: "Acciones de la mano" }).getByText(kNick).count()).toBe(2);
    expect(await ventana.locator("img[onerror]").count()).toBe(0);
    expect(await marcaEjecutada(ventana)).toBeUndefined();
  });

  it("copies the hand for the notes application as a block the interchange format accepts", async () => {
    await ventana.getByRole("button", { name: "⧉ Cuaderno" }).click();
    await ventana.getByText("Mano copiada: pégala en una nota de Talvex Cuaderno.").waitFor();
    const texto = await ventana.evaluate(() => navigator.clipboard.readText());
    const bloque = /^```talvex-mano\n([\s\S]*)\n```\n$/.exec(texto);
    expect(bloque).not.toBeNull();
    const objeto = TalvexFormato.validarMano(JSON.parse(bloque?.[1] ?? "null"));
    expect(objeto.enlace).toEqual({ app: "tracker", clave: kMano });
    expect((objeto.jugadores as { nombre?: string }[]).map((j) => j.nombre)).toContain(kNick);
  });

  it("opens the detail of the same hand and subject, and Escape closes the window", async () => {
    await ventana.getByRole("button", { name: "Ver detalle" }).click();
    const detalle = await programa.abrirVentana("detalle-pokerstars-270000000001");
    await detalle.getByRole("heading", { name: "Repaso" }).waitFor();
    expect(await detalle.locator(".jugadores-detalle tr.sujeto .nombre-jugador").textContent()).toBe("Heroe");
    await detalle.close();
    const cierre = ventana.waitForRequest((r) => r.url().endsWith("/ventana_cerrar"));
    await ventana.keyboard.press("Escape");
    await cierre;
  });

  it("seats the hero at the bottom for a subject not in the hand, and says so for a hand no longer stored", async () => {
    // The second hand: Heroe is in the big blind there, the first seat of three.
    const otra = await abrirReplayer("pokerstars:270000000002", "Nadie", "replayer-pokerstars-270000000002");
    await otra.getByText("Acción 2 de 12").waitFor();
    const placas = otra.locator(".placa-replayer");
    const alturas = await placas.evaluateAll((ps) => ps.map((p) => [p.getAttribute("data-jugador"), p.getBoundingClientRect().top] as const));
    const masAbajo = alturas.reduce((a, b) => (b[1] > a[1] ? b : a));
    expect(masAbajo[0]).toBe("Heroe");
    await otra.close();

    const ausente = await abrirReplayer("pokerstars:1", null, "replayer-pokerstars-1");
    await ausente.getByText("Esta mano ya no está en la base de datos.").waitFor();
  });
});
