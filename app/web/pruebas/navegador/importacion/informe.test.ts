// What an import left out, as a player reads it: a folder of his hands with hands of other games, hands that fail
// (more than the summary's ten), a file of another kind, one that cannot be read, a session still being written, a
// game nobody played, a tournament summary that fails and a PokerTracker 4 summary stored without the finishers whose
// place it did not know, imported with the button and through a watched folder, against the real program on fresh
// data folders.
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readdirSync, rmSync, truncateSync, utimesSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";

import type { Browser, Locator, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { abrirNavegador, guardarArtefacto, iniciarPrograma, type Programa } from "../programa";

const kDatos = join(import.meta.dirname, "datos");
const kRotas = 13;

let navegador: Browser;
const carpetas: string[] = [];

// An iPoker hand that fails at its flop, on line 14 of its own text.
function manoRota(numero: number): string {
  return (
    `GAME #${numero} Hold'em NL €0.01/€0.02 2024/01/01 10:00:00/GMT\n` +
    "Table Roma, 3\nTable Info: Size: 6, Blinds: €0.01/€0.02, Ante: €0.00\n" +
    "Seat 1: Ana (€1.00 in chips) DEALER\nSeat 3: Beto (€0.50 in chips)\nSeat 5: Ciro (€2.00 in chips)\n" +
    "Beto: Post SB €0.01\nCiro: Post BB €0.02\n*** HOLE CARDS ***\nAna: Raise €0.06\nBeto: Fold\nCiro: Call €0.04\n" +
    "*** FLOP *** [D7 C4 CJ]\nCiro: Dances\nAna: Bet €0.10\nCiro: Fold\n*** SUMMARY ***\n" +
    "Total pot €0.13 Rake €0.01\nAna: wins €0.12\n\n"
  );
}

const lineaRota = (i: number) => `mano ${9000 + i}, linea ${14 + 20 * i}: accion desconocida: «Dances»`;

// The folder, every file dated a minute back so that the watch takes it at once.
function carpetaDelJugador(): string {
  const ruta = mkdtempSync(join(tmpdir(), "talvex-informe-"));
  carpetas.push(ruta);
  const dev = process.env.TALVEX_DEV ?? join(dirname(process.env.TALVEX_TRACKER ?? ""), "../../tools/talvex-dev");
  execFileSync(dev, ["generar", "--manos", "60", "--semilla", "7", join(ruta, "generadas")], { stdio: "ignore" });
  copyFileSync(join(kDatos, "otros_juegos.txt"), join(ruta, "otros_juegos.txt"));
  copyFileSync(join(kDatos, "sesion_omaha.xml"), join(ruta, "sesion_omaha.xml"));
  for (const archivo of ["sesion_escribiendose.xml", "resumen_sin_puesto.txt", "resumen_pt4_sin_puesto.txt", "sesion_nadie_juega.xml"]) {
    copyFileSync(join(kDatos, archivo), join(ruta, archivo));
  }
  writeFileSync(join(ruta, "rotas.txt"), Array.from({ length: kRotas }, (_, i) => manoRota(9000 + i)).join(""));
  writeFileSync(join(ruta, "notas.txt"), "Apuntes de la semana: subir a NL10\n");
  // Past what the program reads; sparse, so it takes no disk.
  writeFileSync(join(ruta, "enorme.txt"), "");
  truncateSync(join(ruta, "enorme.txt"), 2 ** 40);
  const antes = new Date(Date.now() - 60_000);
  for (const e of readdirSync(ruta, { recursive: true, withFileTypes: true })) {
    if (e.isFile()) utimesSync(join(e.parentPath, e.name), antes, antes);
  }
  return ruta;
}

const kPartes = [
  `${kRotas} manos con errores no se han importado`,
  "1 resumen de torneo con errores no se ha importado",
  "1 archivo no se ha podido leer",
  "7 jugadores omitidos en 1 resumen de torneo importado",
  "5 manos de otros juegos (Omaha, Limit, Stud) no se importan",
  "1 archivo no es un historial de PokerStars, Winamax ni iPoker",
  "1 partida sin terminar al final de un archivo: se leerá cuando esté completo",
  "1 partida que nadie jugó no se importa",
];

const kOtrosJuegos = [1, 18, 35].map((l, i) => `mano 20000000000${i + 1}, linea ${l}: solo se lee Hold'em No Limit`);
const kOmaha = ["mano 2001, linea 10: solo se lee Hold'em No Limit", "mano 2002, linea 26: solo se lee Hold'em No Limit"];

// The PokerTracker 4 summary's lines of players who won a prize at a place it did not know.
const kOmitidos = [15, 16, 17, 19, 20, 21, 23].map((l) => `torneo 3100000180, linea ${l}: premio sin puesto (jugador omitido)`);

// The list as the dialog copies it, file by file: every count leads to its file, the session still being written
// and the hands of other games by their hand and line.
function listaEsperada(ruta: string): string {
  const bloque = (archivo: string, lineas: string[]) => `${join(ruta, archivo)}\n${lineas.map((l) => `  ${l}`).join("\n")}\n`;
  return [
    bloque("enorme.txt", ["no se puede leer: archivo demasiado grande"]),
    bloque("notas.txt", ["formato de historial desconocido"]),
    bloque("otros_juegos.txt", kOtrosJuegos),
    bloque("resumen_pt4_sin_puesto.txt", kOmitidos),
    bloque("resumen_sin_puesto.txt", ["torneo 987654, linea 1: torneo sin acabar (falta el puesto)"]),
    bloque("rotas.txt", Array.from({ length: kRotas }, (_, i) => lineaRota(i))),
    bloque("sesion_escribiendose.xml", ["mano 3002, linea 60: partida sin terminar"]),
    bloque("sesion_nadie_juega.xml", ["mano 4001, linea 10: menos de dos jugadores"]),
    bloque("sesion_omaha.xml", kOmaha),
  ].join("\n");
}

// The details of a notice: each count in words, every failing hand reachable in a list that scrolls, the list
// copied as text; then the dialog closes.
async function revisarDetalles(pagina: Page, abrir: Locator, ruta: string, nombre: string): Promise<void> {
  await abrir.click();
  const dialogo = pagina.getByRole("dialog", { name: "Detalles de la importación" });
  for (const parte of kPartes) await dialogo.getByText(parte, { exact: true }).waitFor();
  const lista = dialogo.getByRole("region", { name: "Lo que no se ha importado, por archivo" });
  for (let i = 0; i < kRotas; i++) {
    const linea = lista.getByText(lineaRota(i), { exact: true });
    await linea.scrollIntoViewIfNeeded();
    await expect.poll(() => linea.isVisible()).toBe(true);
  }
  await lista.getByText(join(ruta, "enorme.txt"), { exact: true }).waitFor();
  guardarArtefacto(`importacion/${nombre}-detalles.png`, await pagina.screenshot());
  await dialogo.getByRole("button", { name: "Copiar la lista" }).click();
  await dialogo.getByText("Lista copiada.").waitFor();
  expect(await pagina.evaluate(() => navigator.clipboard.readText())).toBe(listaEsperada(ruta));
  await dialogo.getByRole("button", { name: "Cerrar" }).click();
  await dialogo.waitFor({ state: "detached" });
}

async function abrirPrograma(ruta: string): Promise<{ programa: Programa; pagina: Page }> {
  const programa = await iniciarPrograma(navegador, { elegir: ruta });
  await programa.contexto.grantPermissions(["clipboard-read", "clipboard-write"], { origin: programa.origen });
  const pagina = await programa.abrir("main");
  await pagina.setViewportSize({ width: 1280, height: 800 });
  await pagina.getByText("0 manos en la base").waitFor();
  return { programa, pagina };
}

// The notice above the main area: one line of text, no list.
function aviso(pagina: Page): Locator {
  return pagina.getByRole("status").filter({ hasText: "archivos leídos" });
}

// Once read, the notice keeps to one line, whatever it says; its text stays in its title.
async function revisarLeido(linea: Locator): Promise<void> {
  await expect.poll(async () => (await linea.boundingBox())?.height ?? 0).toBeLessThan(40);
  const titulo = (await linea.locator("p").getAttribute("title")) ?? "";
  // The losses come first, so that the line cut short still shows them.
  expect(titulo).toMatch(
    / · 13 manos con errores no se han importado · 1 resumen de torneo con errores no se ha importado · 1 archivo no se ha podido leer · /,
  );
  for (const parte of kPartes) expect(titulo).toContain(parte);
}

// Unread, the notice says every count in running text, a few lines at most, never a list.
async function revisarAviso(linea: Locator): Promise<void> {
  await linea.getByText(/^\d+ archivos leídos: [1-9]\d* manos nuevas y 0 que ya estaban\./).waitFor();
  for (const parte of kPartes) await linea.getByText(parte, { exact: true }).waitFor();
  expect(await linea.getByRole("listitem").count()).toBe(0);
  const caja = await linea.boundingBox();
  expect(caja?.height ?? 0).toBeLessThan(110);
}

beforeAll(async () => {
  navegador = await abrirNavegador();
});

afterAll(async () => {
  await navegador?.close();
  for (const c of carpetas) rmSync(c, { recursive: true, force: true });
});

describe("the notice of a folder import", () => {
  let programa: Programa | undefined;
  afterAll(() => programa?.detener());

  it("says each thing apart in one line, lists every failure in its details, and closes", async () => {
    const ruta = carpetaDelJugador();
    const abierto = await abrirPrograma(ruta);
    programa = abierto.programa;
    const { pagina } = abierto;
    await pagina.getByRole("main").getByRole("button", { name: "Importar carpeta" }).click();
    const linea = aviso(pagina);
    await revisarAviso(linea);
    guardarArtefacto("importacion/aviso-carpeta.png", await pagina.screenshot());

    await revisarDetalles(pagina, linea.getByRole("button", { name: "Ver detalles" }), ruta, "carpeta");
    await revisarLeido(linea);
    guardarArtefacto("importacion/aviso-carpeta-leido.png", await pagina.screenshot());
    await linea.getByRole("button", { name: "Cerrar" }).click();
    await linea.waitFor({ state: "detached" });
  });
});

describe("the notice of a watched folder's import", () => {
  let programa: Programa | undefined;
  afterAll(() => programa?.detener());

  it("says the same apart, and the settings block keeps it with its details", async () => {
    const ruta = carpetaDelJugador();
    const abierto = await abrirPrograma(ruta);
    programa = abierto.programa;
    const { pagina } = abierto;
    await pagina.getByRole("navigation", { name: "Secciones" }).getByRole("button", { name: "Configuración" }).click();
    await pagina.getByRole("tab", { name: "Importación" }).click();
    const bloque = pagina.locator(".carpetas-vigiladas");
    await bloque.getByRole("button", { name: "Añadir carpeta" }).click();

    const linea = aviso(pagina);
    await revisarAviso(linea);
    await bloque.getByText(/^Última importación automática: /).waitFor();
    for (const parte of kPartes) await bloque.getByText(parte, { exact: true }).waitFor();
    guardarArtefacto("importacion/aviso-vigilada.png", await pagina.screenshot());
    await revisarDetalles(pagina, bloque.getByRole("button", { name: "Ver detalles" }), ruta, "vigilada");

    await revisarDetalles(pagina, linea.getByRole("button", { name: "Ver detalles" }), ruta, "vigilada-aviso");
    await revisarLeido(linea);
    await linea.getByRole("button", { name: "Cerrar" }).click();
    await linea.waitFor({ state: "detached" });
  });
});

describe("the notice of a folder of tournament summaries", () => {
  let programa: Programa | undefined;
  afterAll(() => programa?.detener());

  // A PokerTracker 4 summary stored without seven of its players and two summaries refused whole: the notice counts
  // the two refused, says the seven players apart, and the details list each player's line under his file.
  it("counts the summaries refused, and lists the players left out of the one stored under its file", async () => {
    const ruta = mkdtempSync(join(tmpdir(), "talvex-resumenes-"));
    carpetas.push(ruta);
    copyFileSync(join(kDatos, "resumen_pt4_sin_puesto.txt"), join(ruta, "pt4.txt"));
    copyFileSync(join(kDatos, "resumen_sin_puesto.txt"), join(ruta, "winamax.txt"));
    writeFileSync(join(ruta, "pt4_roto.txt"), "PokerTracker 4 Tournament Summary\nTournament #: 5\nBuyin: $x\n");
    const abierto = await abrirPrograma(ruta);
    programa = abierto.programa;
    const { pagina } = abierto;
    await pagina.getByRole("main").getByRole("button", { name: "Importar carpeta" }).click();
    const linea = aviso(pagina);
    await linea.getByText("3 archivos leídos: 0 manos nuevas y 0 que ya estaban. Torneos nuevos: 1.", { exact: true }).waitFor();
    await linea.getByText("2 resúmenes de torneo con errores no se han importado", { exact: true }).waitFor();
    await linea.getByText("7 jugadores omitidos en 1 resumen de torneo importado", { exact: true }).waitFor();

    await linea.getByRole("button", { name: "Ver detalles" }).click();
    const dialogo = pagina.getByRole("dialog", { name: "Detalles de la importación" });
    const lista = dialogo.getByRole("region", { name: "Lo que no se ha importado, por archivo" });
    const archivo = (nombre: string) =>
      lista.locator("section").filter({ has: pagina.getByRole("heading", { name: join(ruta, nombre), exact: true }) });
    await archivo("pt4.txt").waitFor();
    expect(await archivo("pt4.txt").getByRole("listitem").allInnerTexts()).toEqual(kOmitidos);
    expect(await archivo("pt4_roto.txt").getByRole("listitem").allInnerTexts()).toEqual(["torneo 5, linea 3: importe no valido"]);
    expect(await archivo("winamax.txt").getByRole("listitem").allInnerTexts()).toEqual([
      "torneo 987654, linea 1: torneo sin acabar (falta el puesto)",
    ]);
    guardarArtefacto("importacion/resumenes-detalles.png", await pagina.screenshot());
  });
});
