import { join } from "node:path";

import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import {
  abrirNavegador,
  abrirPrincipal,
  elegirModo,
  importarEnPaginaAparte,
  iniciarPrograma,
  type Programa,
  registrar,
} from "../programa";

// A base whose hands name no hero (histories seen from the rail, without a "Dealt to" line): two cash hands and
// one tournament hand.
const kManos = join(import.meta.dirname, "datos_sin_heroe");
const kSinHeroe = "Las manos de esta base no dicen cuál es tu nick: no hay héroe que mostrar. Elige en «Jugador» a quién ver.";

let navegador: Browser;
let programa: Programa;
let pagina: Page;
let registro: string[];
// Every answer the back end refused: a page that asked for a command without its keys.
const rechazos: string[] = [];

const seccion = (nombre: string) =>
  pagina.getByRole("navigation", { name: "Secciones" }).getByRole("button", { name: nombre, exact: true });
const lista = () => pagina.getByLabel("Jugador", { exact: true });

beforeAll(async () => {
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador);
  expect(await importarEnPaginaAparte(programa, kManos)).toBe(3);
  pagina = await abrirPrincipal(programa);
  registro = registrar(pagina);
  pagina.on("response", (r) => {
    if (r.url().includes("/ipc/") && r.status() >= 400) rechazos.push(`${r.status()} ${r.url()}`);
  });
  await pagina.getByText("3 manos en la base").waitFor();
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
});

describe("a base without a hero", () => {
  it("opens the statistics with the player chooser and a plain message, then shows the player chosen", async () => {
    await elegirModo(pagina, "Cash");
    await seccion("Estadísticas").click();
    await pagina.getByText(kSinHeroe).waitFor();
    expect(await lista().locator("option").allTextContents()).toEqual([
      "Otro jugador…",
      "Grupo de jugadores…",
      "Gestionar alias…",
    ]);
    expect(await pagina.getByText("Cargando…").count()).toBe(0);

    await pagina.getByPlaceholder("Nick del jugador").fill("Villano");
    await pagina.getByRole("tablist", { name: "Vistas" }).waitFor();
    await pagina.locator("table.tabla-informe tbody tr").first().waitFor();
    expect(await pagina.getByText(kSinHeroe).count()).toBe(0);
    expect(await pagina.getByText("Cargando…").count()).toBe(0);
    expect(rechazos, registro.join("\n")).toEqual([]);
  });

  it("says in the tournaments that there is no hero to show, under the chooser, and asks nothing", async () => {
    await pagina.getByPlaceholder("Nick del jugador").fill("");
    await elegirModo(pagina, "Torneos");
    await seccion("Torneos").click();
    await pagina.getByText(kSinHeroe).waitFor();
    expect(await lista().locator("option:checked").textContent()).toBe("Otro jugador…");
    // The tournament views of a nick typed there.
    await pagina.getByPlaceholder("Nick del jugador").fill("Fede");
    await pagina.getByText(/No hay torneos de este jugador/).waitFor();
    expect(rechazos, registro.join("\n")).toEqual([]);
  });
});
