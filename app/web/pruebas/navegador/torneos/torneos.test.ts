// The tournaments, reports and goals sections of the real program, on a fresh data folder with four tournament
// summaries of the hero imported, two of them with hands: the cards and tables show the back end's figures,
// the reports ask for hand rows only when a column needs them, saved reports are offered again, and the stored
// goals are asked for in one call.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { abrirNavegador, esperar, importarEnPaginaAparte, iniciarPrograma, type Programa, registrar } from "../programa";

let navegador: Browser;
let programa: Programa;
let pagina: Page;
let carpeta: string;
let registro: string[];
// Every command the main window sent, with its arguments, in order.
const enviados: { comando: string; args: Record<string, unknown> }[] = [];
const respuestas = new Map<string, unknown>();

const kClaveInformes = "talvex-tracker.informes.v1";
const kClaveObjetivos = "talvex-tracker.objetivos.v1";
// A day and a week goal (9 periods each), a past range (1) and a goal on a statistic the catalogue lacks (none).
const kObjetivos = [
  { id: "dia", metrica: "manos", meta: 100, periodo: "dia" },
  { id: "semana", metrica: "torneos", meta: 10, periodo: "semana" },
  { id: "marzo", nombre: "Marzo", metrica: "manos", meta: 50, periodo: "personalizado", desde: "2024-03-01", hasta: "2024-03-31" },
  { id: "nope", nombre: "Rara", avanzado: true, metrica: "estadistica", estadistica: "nope", meta: 20, periodo: "dia" },
];

function resumen(id: string, inicio: string, fin: string, buyin: string, fee: string, bote: string, jugadores: number, puesto: string) {
  return (
    `PokerTracker 4 Tournament Summary\nSite: PokerStars\nGame: Holdem NL\nTournament #: ${id}\nTable Type: 9-max\n` +
    `Tourney Type: Normal\nStarted: ${inicio}\nFinished: ${fin}\nBuyin: $${buyin}\nFee: $${fee}\n` +
    `Prize Pool: $${bote}\nInitial Stack: 1,500\nPlayers: ${jugadores}\nCurrency: USD\n${puesto}\n`
  );
}

// The hero on the button folds, the small blind folds, the big blind takes the blinds.
function mano(id: string, torneo: string, cuando: string) {
  return (
    `PokerStars Hand #${id}: Tournament #${torneo}, $1+$0.10 USD Hold'em No Limit - Level I (10/20) - ${cuando} ET\n` +
    `Table '${torneo} 1' 9-max Seat #1 is the button\nSeat 1: Heroe (1500 in chips)\nSeat 2: Ana (1500 in chips)\n` +
    `Seat 3: Beto (1500 in chips)\nAna: posts small blind 10\nBeto: posts big blind 20\n*** HOLE CARDS ***\n` +
    `Dealt to Heroe [Td 4c]\nHeroe: folds\nAna: folds\nUncalled bet (10) returned to Beto\nBeto collected 20 from pot\n` +
    `Beto: doesn't show hand\n*** SUMMARY ***\nTotal pot 20 | Rake 0\nSeat 1: Heroe (button) folded before Flop (didn't bet)\n` +
    `Seat 2: Ana (small blind) folded before Flop\nSeat 3: Beto (big blind) collected (20)\n\n\n`
  );
}

beforeAll(async () => {
  carpeta = mkdtempSync(join(tmpdir(), "talvex-torneos-"));
  // Cost 19.80, prizes 34: profit +14.20, ROI 71.7 %, ITM 50 %.
  writeFileSync(join(carpeta, "r2001.txt"), resumen("2001", "2024/03/04 18:00:00", "2024/03/04 19:00:00", "1", "0.10", "9", 9, "Place: 3, Player: Heroe, Won: $0,"));
  writeFileSync(join(carpeta, "r2002.txt"), resumen("2002", "2024/03/04 18:30:00", "2024/03/04 19:30:00", "5", "0.50", "100", 10, "Place: 1, Player: Heroe, Won: $30,"));
  writeFileSync(join(carpeta, "r2003.txt"), resumen("2003", "2024/03/05 20:00:00", "2024/03/05 21:00:00", "10", "1", "200", 20, "Place: 9, Player: Heroe, Won: $0,"));
  writeFileSync(join(carpeta, "r2004.txt"), resumen("2004", "2024/03/06 21:00:00", "2024/03/06 22:00:00", "2", "0.20", "20", 10, "Place: 2, Player: Heroe, Won: $4,"));
  writeFileSync(
    join(carpeta, "manos.txt"),
    mano("1", "2001", "2024/03/04 13:05:00") + mano("2", "2001", "2024/03/04 13:10:00") + mano("3", "2002", "2024/03/04 13:35:00"),
  );
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador, {
    preparar: (datos) => {
      mkdirSync(join(datos, "almacen"));
      writeFileSync(join(datos, "almacen", `${kClaveObjetivos}.json`), JSON.stringify(kObjetivos));
    },
  });
  const nuevas = await importarEnPaginaAparte(programa, carpeta);
  expect(nuevas).toBe(3);
  pagina = await programa.contexto.newPage();
  registro = registrar(pagina);
  pagina.on("request", (r) => {
    const comando = /\/ipc\/([a-z_]+)$/.exec(r.url())?.[1];
    if (comando && !comando.startsWith("almacen_")) enviados.push({ comando, args: JSON.parse(r.postData() ?? "{}") });
  });
  pagina.on("response", async (r) => {
    const comando = /\/ipc\/([a-z_]+)$/.exec(r.url())?.[1];
    if (comando === "informe_torneos" || comando === "progreso_objetivos") respuestas.set(comando, await r.json().catch(() => null));
  });
  await pagina.goto(`${programa.origen}/`);
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
  rmSync(carpeta, { recursive: true, force: true });
});

const seccion = (nombre: string) => pagina.getByRole("navigation", { name: "Secciones" }).getByRole("button", { name: nombre }).click();
const veces = (comando: string) => enviados.filter((e) => e.comando === comando).length;
const esperarTexto = (texto: string | RegExp) => pagina.getByText(texto).first().waitFor();

describe("the tournaments section", () => {
  it("shows the back end's total row as cards, the hand note, the last tournaments, and asks again by day", async () => {
    await seccion("Torneos");
    await esperarTexto("Últimos 4 torneos");
    await esperar(() => respuestas.has("informe_torneos"), "the report's answer");
    const total = (respuestas.get("informe_torneos") as Record<string, unknown>[]).at(-1)!;
    expect(total).toMatchObject({ grupo: null, torneos: 4, coste: 1980, premios: 3400, beneficio: 1420, torneosConManos: 2 });
    const tarjetas = await pagina.locator('dl[aria-label="Torneos"]').innerText();
    for (const texto of ["Torneos\n4", "Coste\n19,8", "Premios\n34", "Beneficio\n+14,2", "ROI\n71,7 %", "ITM\n50,0 %"]) {
      expect(tarjetas).toContain(texto);
    }
    await esperarTexto("Fichas y ChipEV de 2 de 4 torneos: los demás no tienen manos importadas.");
    const antes = enviados.length;
    await pagina.getByLabel("Agrupar por").selectOption({ label: "Día" });
    await esperar(
      () => ["informe_torneos", "lista_torneos", "grafica_torneos"].every((c) => enviados.slice(antes).some((e) => e.comando === c)),
      "the three requests again\n" + registro.slice(-20).join("\n"),
    );
    expect(enviados.slice(antes).find((e) => e.comando === "informe_torneos")?.args).toMatchObject({ agrupacion: "dia", jugador: "Heroe" });
    await pagina.getByRole("rowheader", { name: "2024-03-06" }).waitFor();
  });
});

describe("the reports section", () => {
  it("asks for hand rows only for a report that needs them, once, and saves the order at once", async () => {
    await seccion("Informes");
    await pagina.getByRole("heading", { name: "Diario" }).waitFor();
    await pagina.getByRole("rowheader", { name: "Total" }).waitFor();
    await pagina.getByRole("button", { name: "+ Nuevo informe" }).click();
    await pagina.getByLabel("Nombre", { exact: true }).fill("Mis torneos");
    await pagina.getByRole("button", { name: "Guardar" }).click();
    await pagina.getByRole("heading", { name: "Mis torneos" }).waitFor();
    const fila = pagina.getByRole("row", { name: /^Total/ });
    await expect.poll(() => fila.innerText()).toMatch(/Total\s+4\s+\+14,2/);
    expect(veces("manos_por_torneo")).toBe(0);
    await esperar(() => (programa.almacenado(kClaveInformes) ?? "").includes("Mis torneos"), "the stored reports");

    await pagina.getByRole("button", { name: "Editar" }).click();
    // The pickers' search ignores accents and case, and opens the statistic groups it finds in.
    const buscar = pagina.getByRole("searchbox", { name: "Buscar estadística por nombre o descripción…" });
    await buscar.fill("vpÍp");
    await pagina.getByRole("checkbox", { name: "VPIP", exact: true }).waitFor();
    expect(await pagina.getByRole("checkbox", { name: "bb/100", exact: true }).count()).toBe(0);
    await buscar.fill("zzzz");
    await pagina.getByText("Ninguna estadística coincide con la búsqueda.").waitFor();
    await buscar.fill("bb/100");
    await pagina.getByRole("checkbox", { name: "bb/100", exact: true }).check();
    await pagina.getByRole("button", { name: "Guardar" }).click();
    await pagina.getByRole("columnheader", { name: "bb/100" }).waitFor();
    await esperar(() => veces("manos_por_torneo") === 1, "the hand rows");
    expect(enviados.find((e) => e.comando === "manos_por_torneo")?.args.filtro).toMatchObject({ jugador: "Heroe" });
    await pagina.getByRole("button", { name: "Diario" }).click();
    await pagina.getByRole("heading", { name: "Diario" }).waitFor();
    await pagina.getByRole("button", { name: "Mis torneos" }).click();
    await pagina.getByRole("columnheader", { name: "bb/100" }).waitFor();
    expect(veces("manos_por_torneo")).toBe(1);

    const beneficio = pagina.getByRole("columnheader", { name: /^Beneficio/ });
    await beneficio.click();
    await expect.poll(() => beneficio.innerText()).toBe("Beneficio ▼");
    await beneficio.click();
    await expect.poll(() => beneficio.innerText()).toBe("Beneficio ▲");
    await esperar(() => (programa.almacenado(kClaveInformes) ?? "").includes('"orden":{"clave":"beneficio","desc":false}'), "the stored order");
  });

  it("offers a saved report after a reload, and after deleting every report the default stays away", async () => {
    await pagina.reload();
    await seccion("Informes");
    await pagina.getByRole("button", { name: "Mis torneos" }).waitFor();
    for (const nombre of ["Diario", "Mis torneos"]) {
      await pagina.getByRole("button", { name: nombre }).click();
      await pagina.getByRole("heading", { name: nombre }).waitFor();
      await pagina.getByRole("button", { name: "Editar" }).click();
      await pagina.getByRole("button", { name: "Borrar informe" }).click();
      await pagina.getByRole("button", { name: "¿Borrar?" }).click();
      await pagina.getByRole("button", { name: nombre }).waitFor({ state: "detached" });
    }
    await esperar(() => programa.almacenado(kClaveInformes) === "[]", "the empty list stored");
    await pagina.reload();
    await seccion("Informes");
    await pagina.getByRole("button", { name: "+ Nuevo informe" }).waitFor();
    expect(await pagina.getByRole("button", { name: "Diario" }).count()).toBe(0);
  });
});

describe("the goals section", () => {
  it("asks every stored goal's periods in one call, shows what a past range missed, and stores the editor's goal", async () => {
    await seccion("Objetivos");
    await esperar(() => respuestas.has("progreso_objetivos"), "the goals' progress\n" + registro.slice(-20).join("\n"));
    const llamadas = enviados.filter((e) => e.comando === "progreso_objetivos");
    expect(llamadas).toHaveLength(1);
    const peticiones = llamadas[0].args.peticiones as Record<string, unknown>[];
    expect(peticiones).toHaveLength(19);
    expect(peticiones.some((p) => p.estadistica === "nope")).toBe(false);
    const valores = respuestas.get("progreso_objetivos") as number[];
    await esperarTexto(`Faltaron ${50 - valores[18]}`);
    const rara = pagina.getByRole("article", { name: "Rara" });
    expect(await rara.innerText()).toContain("–");

    await pagina.getByRole("button", { name: "+ Nuevo objetivo" }).click();
    const dialogo = pagina.getByRole("dialog", { name: "+ Nuevo objetivo" });
    await dialogo.getByLabel("Llegar a").fill("500");
    await dialogo.getByLabel("Nombre (opcional)").fill("Volumen");
    await dialogo.getByRole("button", { name: "Guardar" }).click();
    await pagina.getByRole("article", { name: "Volumen" }).waitFor();
    await esperar(() => (programa.almacenado(kClaveObjetivos) ?? "").includes('"nombre":"Volumen"'), "the stored goal");
    const guardado = JSON.parse(programa.almacenado(kClaveObjetivos) ?? "[]") as Record<string, unknown>[];
    expect(guardado.at(-1)).toMatchObject({ nombre: "Volumen", metrica: "manos", meta: 500, periodo: "dia" });
    await esperar(() => enviados.filter((e) => e.comando === "progreso_objetivos").length === 2, "the progress asked again");
    // Signed out: no bell, and its list is never asked for.
    expect(await pagina.getByRole("button", { name: /^Notificaciones de Talvex/ }).count()).toBe(0);
    expect(veces("notificaciones_web")).toBe(0);
  });
});
