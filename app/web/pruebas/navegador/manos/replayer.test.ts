import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { TalvexFormato } from "../../../src/intercambio/formato-talvex";
import {
  abrirNavegador,
  cargarArranque,
  controlesSinDibujo,
  esperar,
  fijarEspanolAlCargar,
  guardarDesdeOtra,
  importarEnPaginaAparte,
  iniciarPrograma,
  invocar,
  type Programa,
} from "../programa";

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

const marcaEjecutada = (p: Page) => p.evaluate(() => (window as unknown as { __x?: unknown }).__x);

// A replayer window as the program opens it, with the system asking for reduced motion.
async function abrirReplayer(handKey: string, sujeto: string | null, etiqueta: string): Promise<Page> {
  await invocar(principal, "abrir_ventana_mano", { tipo: "replayer", handKey, sujeto });
  const ventana = await programa.abrirVentana(etiqueta);
  await ventana.emulateMedia({ reducedMotion: "reduce" });
  return ventana;
}

// Escape ends the window for the program too, so the same window can be opened again afterwards.
async function cerrarConEscape(ventana: Page): Promise<void> {
  const cierre = ventana.waitForResponse((r) => r.url().endsWith("/ventana_cerrar"));
  await ventana.keyboard.press("Escape");
  await cierre;
  await ventana.close();
}

beforeAll(async () => {
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador);
  await fijarEspanolAlCargar(programa.contexto);
  await programa.contexto.grantPermissions(["clipboard-read", "clipboard-write"], { origin: programa.origen });
  expect(await importarEnPaginaAparte(programa, kManos)).toBe(2);
  // The main window's first reports are answered before any replayer asks for its hand, which would otherwise
  // wait behind them on a busy machine.
  let pendientes = 0;
  const esComando = (r: { url(): string }) => r.url().includes("/ipc/");
  programa.contexto.on("request", (r) => esComando(r) && (pendientes += 1));
  programa.contexto.on("requestfinished", (r) => esComando(r) && (pendientes -= 1));
  programa.contexto.on("requestfailed", (r) => esComando(r) && (pendientes -= 1));
  principal = await programa.abrir("main");
  await principal.getByText("2 manos en la base").waitFor();
  await esperar(() => pendientes === 0, "the main window's first answers");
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
    const mano = (await invocar(principal, "detalle_mano", { handKey: kMano })) as Respuesta;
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
    // Its controls' icons are drawn, whatever fonts the machine has.
    expect(await controlesSinDibujo(ventana)).toEqual([]);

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
      // The pot counts to its new amount over a moment: the test waits for the amount.
      if (paso === 5) await expect.poll(() => ventana.locator(".bote-mesa").textContent()).toBe("Bote: 0 bb");
      if (paso === 6) await expect.poll(() => ventana.locator(".bote-mesa").textContent()).toBe("Bote: 7 bb");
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
    await cerrarConEscape(ventana);
  });

  it("seats the hero at the bottom for a subject not in the hand, and says so for a hand no longer stored", async () => {
    // The second hand: Heroe is in the big blind there, the first seat of three.
    const otra = await abrirReplayer("pokerstars:270000000002", "Nadie", "replayer-pokerstars-270000000002");
    await otra.getByText("Acción 2 de 12").waitFor();
    const placas = otra.locator(".placa-replayer");
    const alturas = await placas.evaluateAll((ps) => ps.map((p) => [p.getAttribute("data-jugador"), p.getBoundingClientRect().top] as const));
    const masAbajo = alturas.reduce((a, b) => (b[1] > a[1] ? b : a));
    expect(masAbajo[0]).toBe("Heroe");
    await cerrarConEscape(otra);

    const ausente = await abrirReplayer("pokerstars:1", null, "replayer-pokerstars-1");
    await ausente.getByText("Esta mano ya no está en la base de datos.").waitFor();
  });
});

describe("the HUD in the replayer", () => {
  const kClave = "talvex-tracker.huds.v1";
  const stats = (...codigos: string[]) => codigos.map((codigo) => ({ tipo: "stat", codigo, decimales: 0 }));
  const kConfig = {
    disposiciones: [
      {
        nombre: "General",
        mesa: "todas",
        bloques: [
          {
            nombre: "Repaso",
            y: 6,
            filas: [[{ tipo: "nick", span: 3 }, {}, {}], [...stats("vpip", "pfr"), { ...stats("wtsd")[0], popup: "masdatos" }]],
          },
        ],
      },
      { id: "masdatos", nombre: "Más datos", mesa: "popup", bloques: [{ nombre: "Extra", filas: [stats("wtsd")] }] },
    ],
  };
  type Fila = { jugador: string; contadores: [number, number][] };
  type Bloque = { asientos: Record<string, { x: number; y: number }>; ocultos: string[] };
  const bloqueGuardado = (): Bloque | undefined => {
    const texto = programa.almacenado(kClave);
    const huds = texto === null ? [] : (JSON.parse(texto) as { huds: { config: { disposiciones: { bloques: Bloque[] }[] } }[] }).huds;
    return huds[0]?.config.disposiciones[0]?.bloques[0];
  };
  const peticiones: { comando: string; cuerpo: Record<string, unknown> }[] = [];
  const enviadas = (comando: string) => peticiones.filter((p) => p.comando === comando);
  let ventana: Page;
  const bloqueDe = (jugador: string) =>
    ventana.getByRole("table", { name: "Repaso" }).filter({ has: ventana.getByRole("cell", { name: jugador, exact: true }) });

  beforeAll(async () => {
    await guardarDesdeOtra(principal, kClave, {
      huds: [{ id: "principal", nombre: "Mi HUD", config: kConfig }],
      activo: "principal",
      enReplayer: true,
    });
    // Only the replayer windows' requests: the test's own calls go through the main window.
    programa.contexto.on("request", (r) => {
      const comando = /\/ipc\/(\w+)$/.exec(r.url())?.[1];
      if (!comando || !r.headers()["talvex-ventana"]?.startsWith("replayer-")) return;
      peticiones.push({ comando, cuerpo: JSON.parse(r.postData() ?? "{}") as Record<string, unknown> });
    });
  });

  it("fetches the hand's players once, shows each cell as the answer says, and fetches nothing while stepping", async () => {
    ventana = await abrirReplayer("pokerstars:270000000002", "Heroe", "replayer-pokerstars-270000000002");
    await ventana.getByText("Acción 2 de 12").waitFor();
    await bloqueDe("Villano").waitFor();
    expect(enviadas("estadisticas_hud")).toHaveLength(1);
    const [peticion] = enviadas("estadisticas_hud");
    expect(new Set(peticion.cuerpo.jugadores as string[])).toEqual(new Set(["Heroe", "Villano", kNick]));
    expect(peticion.cuerpo.codigos).toEqual(expect.arrayContaining(["vpip", "pfr", "wtsd"]));
    const respuesta = (await invocar(principal, "estadisticas_hud", peticion.cuerpo)) as Fila[];
    const codigos = peticion.cuerpo.codigos as string[];
    for (const fila of respuesta) {
      const esperadas = ["vpip", "pfr", "wtsd"].map((c) => {
        const [hechos, oportunidades] = fila.contadores[codigos.indexOf(c)];
        return oportunidades === 0 ? "–" : String(Math.round((100 * hechos) / oportunidades));
      });
      expect(await bloqueDe(fila.jugador).locator("td").allTextContents()).toEqual([fila.jugador, ...esperadas]);
    }
    // The markup nick is text in its block too.
    expect(await bloqueDe(kNick).locator("td").last().textContent()).toBe("–");
    expect(await marcaEjecutada(ventana)).toBeUndefined();

    for (const tecla of ["ArrowRight", "ArrowRight", "End", "Home"]) await ventana.keyboard.press(tecla);
    await ventana.getByText("Acción 0 de 12").waitFor();
    expect(enviadas("estadisticas_hud")).toHaveLength(1);
  });

  it("opens a statistic's popup on hover with its own reports and last showdowns", async () => {
    const antes = peticiones.length;
    await bloqueDe("Villano").locator("td").nth(1).hover();
    const popup = ventana.getByRole("dialog", { name: "VPIP" });
    // Its value's counts are the cell's pair: Villano put money in both his hands.
    await popup.getByText("(2/2)").first().waitFor();
    expect((await popup.locator(".cifras-popup-hud > span").allTextContents()).slice(0, 2)).toEqual(["Valor", "100,0 (2/2)"]);
    // The popup asks for its own figures once it is drawn: they are counted when they have come.
    await popup.getByText("Cargando la mano…").waitFor({ state: "detached" });
    const nuevas = peticiones.slice(antes).map((p) => p.comando);
    expect(nuevas.filter((c) => c === "informe")).toHaveLength(2);
    expect(nuevas.filter((c) => c === "lista_manos")).toHaveLength(1);
    await ventana.mouse.move(5, 5);
    await popup.waitFor({ state: "detached" });
  });

  it("stores a dragged block's place and a hidden block by seat key, and draws them so in another hand", async () => {
    const menuHud = async (opcion: string) => {
      await ventana.getByRole("button", { name: "HUD ▾" }).click();
      await ventana.getByRole("menuitem", { name: opcion }).click();
    };
    // Escape closes the open menu, not the window.
    const cierres: string[] = [];
    ventana.on("request", (r) => r.url().endsWith("/ventana_cerrar") && cierres.push(r.url()));
    await ventana.getByRole("button", { name: "HUD ▾" }).click();
    await ventana.getByRole("menu", { name: "HUD del replayer" }).waitFor();
    await ventana.keyboard.press("Escape");
    await ventana.getByRole("menu").waitFor({ state: "detached" });
    // The focus going past its items closes it too.
    await ventana.getByRole("button", { name: "HUD ▾" }).click();
    const menu = ventana.getByRole("menu", { name: "HUD del replayer" });
    await menu.waitFor();
    const enElMenu = () => ventana.evaluate(() => document.querySelector(".hud-replayer-barra")?.contains(document.activeElement) ?? false);
    for (let i = 0; i < 5 && (await enElMenu()); i++) await ventana.keyboard.press("Tab");
    await menu.waitFor({ state: "detached" });
    expect(await ventana.getByRole("button", { name: "HUD ▾" }).getAttribute("aria-expanded")).toBe("false");
    // So does a popup layout opened from a cell: the Escape that closes it is not the window's.
    await bloqueDe("Villano").locator("td").nth(3).click();
    const popup = ventana.getByRole("dialog", { name: "Más datos" });
    await popup.getByRole("table", { name: "Extra" }).waitFor();
    await ventana.keyboard.press("Escape");
    await popup.waitFor({ state: "detached" });
    await menuHud("✥ Mover HUD");
    // Villano sits one seat after Heroe, the subject, at a three-player table.
    const caja = await bloqueDe("Villano").boundingBox();
    if (!caja) throw new Error("no block");
    await ventana.mouse.move(caja.x + 10, caja.y + 10);
    await ventana.mouse.down();
    await ventana.mouse.move(caja.x + 30, caja.y + 25, { steps: 4 });
    await ventana.mouse.move(caja.x + 50, caja.y + 40, { steps: 4 });
    await ventana.mouse.up();
    await bloqueDe(kNick).click({ button: "right" });
    await ventana.getByRole("menuitem", { name: "Ocultar" }).click();
    await ventana.getByRole("button", { name: "Guardar posición" }).click();
    await expect.poll(() => bloqueGuardado()?.asientos["3-1"]).toEqual({ x: 40, y: 36 });
    expect(bloqueGuardado()?.ocultos).toEqual(["3-2"]);
    await ventana.getByRole("button", { name: "HUD ▾" }).waitFor();
    expect(cierres).toEqual([]);

    // The first hand: Heroe is again the subject, Villano next to him, the nick two seats on.
    await cerrarConEscape(ventana);
    ventana = await abrirReplayer(kMano, "Heroe", kVentana);
    await bloqueDe("Villano").waitFor();
    const sitio = bloqueDe("Villano").locator("xpath=ancestor::div[contains(@class,'sitio-bloque-hud')]");
    expect(await sitio.evaluate((e) => [(e as HTMLElement).style.left, (e as HTMLElement).style.top])).toEqual(["40px", "36px"]);
    expect(await ventana.getByRole("table", { name: "Repaso" }).count()).toBe(2);
  });
});

// A hand whose big blind's nick ends in a right-to-left override it never closes.
const kNickInvertido = "Malo\u202E";
const kManoInvertida = `PokerStars Hand #270000000009:  Hold'em No Limit ($0.50/$1.00 USD) - 2026/12/02 22:00:00 ET
Table 'Repaso' 6-max Seat #1 is the button
Seat 1: Heroe ($100 in chips)
Seat 2: ${kNickInvertido} ($100 in chips)
Heroe: posts small blind $0.50
${kNickInvertido}: posts big blind $1
*** HOLE CARDS ***
Dealt to Heroe [Ah Kd]
Heroe: raises $2 to $3
${kNickInvertido}: raises $22 to $25
Heroe: folds
Uncalled bet ($22) returned to ${kNickInvertido}
${kNickInvertido} collected $6 from pot
*** SUMMARY ***
Total pot $6 | Rake $0
Seat 1: Heroe (button) (small blind) folded before Flop
Seat 2: ${kNickInvertido} (big blind) collected ($6)
`;

describe("a nick with direction controls", () => {
  it("never turns round the words after it, in the log, on the plates or in the result", async () => {
    const carpeta = mkdtempSync(join(tmpdir(), "talvex-invertido-"));
    writeFileSync(join(carpeta, "invertido.txt"), kManoInvertida);
    await invocar(principal, "importar_carpeta", { ruta: carpeta });
    rmSync(carpeta, { recursive: true, force: true });
    const ventana = await abrirReplayer("pokerstars:270000000009", "Heroe", "replayer-pokerstars-270000000009");
    const registro = ventana.getByRole("list", { name: "Acciones de la mano" });
    const subida = registro.getByRole("button").filter({ hasText: "raise a 25" });
    await subida.waitFor();
    await ventana.keyboard.press("End");
    const resultado = ventana.locator(".resultado-registro li").filter({ hasText: /gana 6/ });
    await resultado.waitFor();
    // Whether the text reads left to right on screen: its first letter left of its last.
    const ordenado = (l: typeof subida, texto: string) =>
      l.evaluate((e, t) => {
        const paseo = document.createTreeWalker(e, NodeFilter.SHOW_TEXT);
        for (let n = paseo.nextNode(); n; n = paseo.nextNode()) {
          const i = (n.textContent ?? "").indexOf(t);
          if (i < 0) continue;
          const nodo = n;
          const x = (k: number) => {
            const r = document.createRange();
            r.setStart(nodo, k);
            r.setEnd(nodo, k + 1);
            return r.getBoundingClientRect().left;
          };
          return x(i) < x(i + t.length - 1);
        }
        return null;
      }, texto);
    expect(await ordenado(subida, "raise a 25")).toBe(true);
    expect(await ordenado(resultado, "gana 6")).toBe(true);
    expect(await ventana.locator(".placa-replayer bdi").allTextContents()).toContain(kNickInvertido);
    await cerrarConEscape(ventana);
  });
});

// A hand of `n` players at a table of its size, every nick as long as a plate can show: all fold to the big
// blind. Heroe sits on the button.
function manoDeMesa(n: number): string {
  const asientos = n <= 2 ? 2 : n <= 6 ? 6 : n <= 9 ? 9 : 10;
  const nombres = ["Heroe", ...Array.from({ length: n - 1 }, (_, i) => `Nick_muy_largo_${String(i + 2).padStart(2, "0")}`)];
  const [ciega, grande] = n === 2 ? [0, 1] : [1, 2];
  const orden = [...nombres.slice(grande + 1), ...nombres.slice(0, grande)];
  return [
    `PokerStars Hand #2710000000${String(n).padStart(2, "0")}:  Hold'em No Limit ($0.50/$1.00 USD) - 2026/12/03 20:00:00 ET`,
    `Table 'Ancho ${n}' ${asientos}-max Seat #1 is the button`,
    ...nombres.map((j, i) => `Seat ${i + 1}: ${j} ($100 in chips)`),
    `${nombres[ciega]}: posts small blind $0.50`,
    `${nombres[grande]}: posts big blind $1`,
    "*** HOLE CARDS ***",
    "Dealt to Heroe [Ah Kd]",
    ...orden.map((j) => `${j}: folds`),
    `Uncalled bet ($0.50) returned to ${nombres[grande]}`,
    `${nombres[grande]} collected $1 from pot`,
    `${nombres[grande]}: doesn't show hand`,
    "*** SUMMARY ***",
    "Total pot $1 | Rake $0",
    ...nombres.map((j, i) => {
      const papel = [i === 0 ? " (button)" : "", i === ciega ? " (small blind)" : "", i === grande ? " (big blind)" : ""].join("");
      return `Seat ${i + 1}: ${j}${papel} ${i === grande ? "collected ($1)" : "folded before Flop"}`;
    }),
    "",
  ].join("\n");
}

// What of each seat (its plate with the cards over it) leaves the window or lies under the header, the action
// log or the controls; empty when every seat fits.
function asientosFuera(ventana: Page): Promise<string[]> {
  return ventana.evaluate(() => {
    const caja = (selector: string) => document.querySelector(selector)?.getBoundingClientRect() ?? null;
    const ajenas = [".cabecera-replayer", ".registro-replayer", ".pie-replayer"].map((s) => [s, caja(s)] as const);
    const cortan = (a: DOMRect, b: DOMRect) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    const fuera: string[] = [];
    for (const placa of document.querySelectorAll<HTMLElement>(".placa-replayer")) {
      const rects = [placa.getBoundingClientRect(), ...[...placa.querySelectorAll(".mano-replayer")].map((m) => m.getBoundingClientRect())];
      const r = new DOMRect(
        Math.min(...rects.map((x) => x.left)),
        Math.min(...rects.map((x) => x.top)),
        0,
        0,
      );
      const derecha = Math.max(...rects.map((x) => x.right));
      const abajo = Math.max(...rects.map((x) => x.bottom));
      const todo = new DOMRect(r.left, r.top, derecha - r.left, abajo - r.top);
      const quien = placa.dataset.jugador ?? "?";
      if (todo.left < 0 || todo.top < 0 || todo.right > innerWidth || todo.bottom > innerHeight)
        fuera.push(`${quien} fuera de la ventana: ${Math.round(todo.left)},${Math.round(todo.top)}–${Math.round(todo.right)},${Math.round(todo.bottom)}`);
      for (const [nombre, otra] of ajenas) if (otra && cortan(todo, otra)) fuera.push(`${quien} bajo ${nombre}`);
    }
    return fuera;
  });
}

describe("the seats of every table size", () => {
  it("fit in the window at its default and its smallest size, at the start and at the end of the hand", async () => {
    const carpeta = mkdtempSync(join(tmpdir(), "talvex-mesas-"));
    const cuentas = [2, 3, 4, 5, 6, 7, 8, 9, 10];
    for (const n of cuentas) writeFileSync(join(carpeta, `mesa-${n}.txt`), manoDeMesa(n));
    await invocar(principal, "importar_carpeta", { ruta: carpeta });
    rmSync(carpeta, { recursive: true, force: true });
    for (const n of cuentas) {
      const numero = `2710000000${String(n).padStart(2, "0")}`;
      const ventana = await abrirReplayer(`pokerstars:${numero}`, "Heroe", `replayer-pokerstars-${numero}`);
      await ventana.locator(".placa-replayer").nth(n - 1).waitFor();
      for (const [ancho, alto] of [
        [1180, 800],
        [820, 560],
      ]) {
        await ventana.setViewportSize({ width: ancho, height: alto });
        await ventana.keyboard.press("Home");
        expect(await asientosFuera(ventana), `${n} jugadores, ${ancho}x${alto}, al principio`).toEqual([]);
        await ventana.keyboard.press("End");
        await ventana.locator(".resultado-registro").waitFor();
        expect(await asientosFuera(ventana), `${n} jugadores, ${ancho}x${alto}, al final`).toEqual([]);
      }
      await cerrarConEscape(ventana);
    }
  });
});
