import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { abrirNavegador, cargarArranque, guardarArtefacto, iniciarPrograma, type Programa } from "../programa";

type ConArranque = { arranque: typeof import("../../../src/index") };

// Three PokerStars cash hands of "Heroe" against "Villano", "Villana", "Otro" and a nick made of markup.
const kMarcado = '<img src=x onerror="window.__x=1">';
const carpeta = mkdtempSync(join(tmpdir(), "talvex-alias-"));
// Every file dialog of the program answers this file: the alias export writes it, the import reads it.
const kArchivo = join(carpeta, "alias.json");

let navegador: Browser;
let programa: Programa;
let principal: Page;
const busquedas: Record<string, unknown>[] = [];

function invocar(pagina: Page, comando: string, argumentos: Record<string, unknown> = {}): Promise<unknown> {
  return pagina.evaluate(
    ([c, a]) => (window as unknown as ConArranque).arranque.invocar(c, a),
    [comando, argumentos] as const,
  );
}

beforeAll(async () => {
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador, {
    elegir: kArchivo,
    preparar: (datos) => {
      mkdirSync(join(datos, "historiales"));
      copyFileSync(join(__dirname, "datos", "manos_jugadores.txt"), join(datos, "historiales", "manos.txt"));
    },
  });
  await programa.contexto.addInitScript(() => localStorage.setItem("talvex-tracker.idioma.v1", "es"));
  const primera = await programa.abrir("main");
  await primera.locator("#app main").waitFor();
  await cargarArranque(primera);
  const resumen = (await invocar(primera, "importar_carpeta", { ruta: join(programa.datos, "historiales") })) as { nuevas: number };
  expect(resumen.nuevas).toBe(3);
  await primera.close();
  // A main window opened on the imported history.
  principal = await programa.abrir("main");
  principal.on("request", (r) => {
    if (r.url().endsWith("/ipc/buscar_jugadores")) busquedas.push((JSON.parse(r.postData() ?? "{}") as { busqueda: Record<string, unknown> }).busqueda);
  });
  await principal.getByText("3 manos en la base").waitFor();
  await cargarArranque(principal);
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
  rmSync(carpeta, { recursive: true, force: true });
});

const filas = () => principal.locator(".tabla-jugadores tbody tr");
const nombres = () => principal.locator(".tabla-jugadores tbody .nombre-jugador").allTextContents();
const seccion = (nombre: string) =>
  principal.getByRole("navigation", { name: "Secciones" }).getByRole("button", { name: nombre, exact: true });
const estado = () => principal.getByRole("status").filter({ hasText: /jugador|Buscando/ });

describe("the players view", () => {
  it("lists every player, sends one search 250 ms after the last key with the window's mode, and sorts by a header", async () => {
    await seccion("Jugadores").click();
    await estado().getByText("5 jugadores").waitFor();
    expect(await principal.getByText("Página 1 de 1").count()).toBe(1);
    // The nick made of markup is shown as text, never run.
    await principal.locator(".tabla-jugadores").getByText(kMarcado, { exact: true }).waitFor();
    expect(await principal.evaluate(() => (window as unknown as { __x?: unknown }).__x)).toBeUndefined();

    // The page's clock stands still while the keys are typed, so a slow machine cannot space them past the wait.
    await principal.clock.install();
    await principal.clock.pauseAt(Date.now() + 60_000);
    const antes = busquedas.length;
    await principal.getByRole("searchbox", { name: "Nick" }).pressSequentially("villa");
    await principal.clock.runFor(249);
    expect(busquedas.length).toBe(antes);
    await principal.clock.runFor(1);
    await principal.clock.resume();
    await estado().getByText("2 jugadores").waitFor();
    expect(busquedas.slice(antes).map((b) => [b.texto, b.modo, b.desplazamiento])).toEqual([["villa", "cash", 0]]);

    await principal.getByRole("button", { name: "Jugador", exact: true }).click();
    await principal.getByRole("button", { name: "Jugador ▲" }).waitFor();
    await expect.poll(nombres).toEqual(["Villana", "Villano"]);
    await principal.getByRole("button", { name: "Jugador ▲" }).click();
    await expect.poll(nombres).toEqual(["Villano", "Villana"]);
    expect(busquedas.at(-1)).toMatchObject({ orden: "jugador", descendente: true });
  });

  it("shows the statistics read first without scrolling, every figure whole, and keeps the nicks in view when scrolled", async () => {
    await principal.setViewportSize({ width: 1320, height: 840 });
    await principal.getByRole("button", { name: "Quitar filtros" }).click();
    await estado().getByText("5 jugadores").waitFor();
    const marco = principal.locator(".marco-tabla-jugadores");
    const caja = await marco.boundingBox();
    const derecha = Math.min(1320, (caja?.x ?? 0) + (caja?.width ?? 0));
    for (const nombre of ["VPIP", "PFR"]) {
      const cabecera = await principal.getByRole("columnheader", { name: nombre, exact: true }).boundingBox();
      expect(cabecera && cabecera.x + cabecera.width, nombre).toBeLessThanOrEqual(derecha);
    }
    // No header, figure or nick shows less than its text.
    const cortadas = () =>
      principal
        .locator(".tabla-jugadores thead th, .tabla-jugadores tbody td, .tabla-jugadores .nombre-jugador")
        .evaluateAll((es) => es.filter((e) => e.scrollWidth > e.clientWidth).map((e) => e.textContent));
    expect(await cortadas()).toEqual([]);
    // A header wraps between its words only: "3-Bet" stays on one line.
    const lineas = await principal.getByRole("columnheader", { name: "3-Bet", exact: true }).evaluate((th) => {
      const texto = document.createRange();
      texto.selectNodeContents(th);
      return new Set([...texto.getClientRects()].map((r) => Math.round(r.top))).size;
    });
    expect(lineas).toBe(1);
    // What the box cannot show scrolls under the nicks, which stay where they were.
    const villano = principal.locator(".tabla-jugadores tbody .nombre-jugador", { hasText: /^Villano$/ });
    const antes = await villano.boundingBox();
    const desplazado = await marco.evaluate((m) => {
      m.scrollLeft = m.scrollWidth;
      return m.scrollLeft;
    });
    expect(desplazado).toBeGreaterThan(0);
    await expect.poll(async () => (await villano.boundingBox())?.x).toBe(antes?.x);
    expect(await cortadas()).toEqual([]);
    guardarArtefacto("jugadores/tabla-desplazada.png", await principal.screenshot());
    await marco.evaluate((m) => (m.scrollLeft = 0));
  });

  it("saves a search, restores its conditions when chosen again, and clearing the spot drops its conditions", async () => {
    await principal.getByRole("button", { name: "Quitar filtros" }).click();
    await estado().getByText("5 jugadores").waitFor();
    await principal.getByRole("button", { name: "+ Condición" }).click();
    await principal.getByRole("combobox", { name: "Columna (1)" }).selectOption({ label: "Manos" });
    await principal.getByRole("textbox", { name: "Mín. (1)" }).fill("2");
    await principal.getByRole("textbox", { name: "Mín. (1)" }).press("Tab");
    await estado().getByText("3 jugadores").waitFor();

    await principal.getByRole("button", { name: "Guardar filtro…" }).click();
    await principal.getByRole("textbox", { name: "Nombre de la búsqueda" }).fill("Regs");
    await principal.getByRole("textbox", { name: "Nombre de la búsqueda" }).press("Enter");
    await principal.getByRole("button", { name: "Borrar", exact: true }).waitFor();
    await expect.poll(() => programa.almacenado("talvex-tracker.busquedas-jugadores.v1")).toContain('"nombre":"Regs"');

    await principal.getByRole("button", { name: "Quitar filtros" }).click();
    await principal.getByRole("combobox", { name: "Columna (1)" }).waitFor({ state: "detached" });
    await estado().getByText("5 jugadores").waitFor();
    await principal.getByRole("combobox", { name: "Búsquedas guardadas" }).selectOption({ label: "Regs" });
    expect(await principal.getByRole("textbox", { name: "Mín. (1)" }).inputValue()).toBe("2");
    await estado().getByText("3 jugadores").waitFor();
    expect(busquedas.at(-1)?.condiciones).toEqual([{ columna: "manos", min: 2, max: null }]);

    const spot = principal.getByRole("combobox", { name: "EV en el spot" });
    await spot.selectOption({ index: 1 });
    await principal.getByRole("button", { name: /^% del spot/ }).waitFor();
    await principal.getByRole("button", { name: "+ Condición" }).click();
    await principal.getByRole("combobox", { name: "Columna (2)" }).selectOption({ label: "% del spot" });
    await expect.poll(() => busquedas.at(-1)?.condiciones).toHaveLength(2);
    await spot.selectOption({ label: "Ninguno" });
    await principal.getByRole("combobox", { name: "Columna (2)" }).waitFor({ state: "detached" });
    await expect.poll(() => busquedas.at(-1)).toMatchObject({ spot: null, condiciones: [{ columna: "manos", min: 2, max: null }] });
    await estado().getByText("3 jugadores").waitFor();

    // Another window saves a search on a column the back end does not know: it is offered here, and choosing it
    // shows the refusal above the rows, which stay.
    const guardadas = JSON.parse(programa.almacenado("talvex-tracker.busquedas-jugadores.v1") ?? "[]") as unknown[];
    const mala = { nombre: "Mala", busqueda: { condiciones: [{ columna: "nada", min: 1, max: null }] } };
    await invocar(principal, "almacen_guardar", {
      clave: "talvex-tracker.busquedas-jugadores.v1",
      texto: JSON.stringify([...guardadas, mala]),
      origen: "otra",
    });
    await principal.getByRole("combobox", { name: "Búsquedas guardadas" }).selectOption({ label: "Mala" });
    await principal.getByRole("alert").getByText("busqueda de jugadores no valida").waitFor();
    expect(await filas().count()).toBe(3);
    guardarArtefacto("jugadores/vista.png", await principal.screenshot());
  });

  it("opens a player's reports as the subject of the statistics", async () => {
    await principal.getByRole("button", { name: "Quitar filtros" }).click();
    await estado().getByText("5 jugadores").waitFor();
    await filas().filter({ hasText: "Villano" }).click();
    await seccion("Estadísticas").and(principal.locator('[aria-current="page"]')).waitFor();
    expect(await principal.getByRole("combobox", { name: "Nick del jugador" }).inputValue()).toBe("Villano");
  });
});

describe("the alias manager", () => {
  const dialogo = () => principal.getByRole("dialog", { name: "Alias" });
  const pie = () => dialogo().locator(".pie-alias [role=status]");
  const abrirGestor = () => principal.locator("#sujeto").selectOption({ label: "Gestionar alias…" });
  const propio = () => programa.almacenado("talvex-tracker.alias-propio.v1");
  const sujetoElegido = () => principal.locator("#sujeto").evaluate((s) => (s as HTMLSelectElement).selectedOptions[0]?.textContent);

  it("refuses an alias of no account, makes the user's alias from his accounts with “Tú” kept on him, and unticking “Soy yo” clears the preference", async () => {
    await principal.locator("#sujeto").selectOption({ label: "Tú (Heroe)" });
    await abrirGestor();
    await dialogo().getByText("Aún no hay alias.").waitFor();
    // An alias of no account would be nobody: it is neither saved nor made the user's.
    await dialogo().getByRole("textbox", { name: "Nombre" }).fill("Nadie");
    await dialogo().getByRole("checkbox", { name: /^Soy yo/ }).check();
    await dialogo().getByRole("button", { name: "Guardar", exact: true }).click();
    await pie().getByText("Añade al menos una cuenta al alias.").waitFor();
    expect(await dialogo().getByText("Aún no hay alias.").count()).toBe(1);
    expect(propio()).toBeNull();
    expect(await sujetoElegido()).toBe("Tú (Heroe)");
    await dialogo().getByRole("textbox", { name: "Nombre" }).fill("");
    // The account search lists every account, the nick of markup as text.
    await dialogo().locator(".resultados-alias").getByText(kMarcado, { exact: true }).waitFor();
    await dialogo().getByRole("button", { name: "+ Mis cuentas" }).click();
    await dialogo().getByText("Cuentas del alias (1 · 3 manos)").waitFor();
    expect(await dialogo().getByRole("textbox", { name: "Nombre" }).inputValue()).toBe("Yo");
    expect(await dialogo().getByRole("checkbox", { name: /^Soy yo/ }).isChecked()).toBe(true);
    await dialogo().getByRole("button", { name: "Guardar", exact: true }).click();
    await pie().getByText("Alias guardado.").waitFor();
    await expect.poll(propio).toMatch(/^\d+$/);
    // The subject list offers the user as his alias, and the main window stays on him.
    await expect.poll(sujetoElegido).toBe("Tú (Yo)");

    await dialogo().getByRole("checkbox", { name: /^Soy yo/ }).uncheck();
    await dialogo().getByRole("button", { name: "Guardar", exact: true }).click();
    await expect.poll(propio).toBe("null");
    await expect.poll(sujetoElegido).toBe("Tú (Heroe)");
  });

  it("joins a rival's account, exports every alias to the chosen file and imports a file all or nothing", async () => {
    await dialogo().getByRole("button", { name: "+ Nuevo alias" }).click();
    await dialogo().getByRole("textbox", { name: "Nombre" }).fill("Rival");
    await dialogo().getByRole("searchbox", { name: "Buscar un nick en la base" }).fill("Villano");
    await dialogo().getByRole("button", { name: "Añadir Villano" }).click();
    await dialogo().getByText("Cuentas del alias (1 · 2 manos)").waitFor();
    expect(await dialogo().getByRole("button", { name: "Añadir Villano" }).isDisabled()).toBe(true);
    await dialogo().getByRole("button", { name: "Guardar", exact: true }).click();
    await pie().getByText("Alias guardado.").waitFor();
    await dialogo().getByRole("button", { name: /^Rival/ }).waitFor();

    await dialogo().getByRole("button", { name: "Exportar…" }).click();
    await pie().getByText("Alias y grupos exportados.").waitFor();
    guardarArtefacto("jugadores/alias.png", await principal.screenshot());
    const documento = JSON.parse(readFileSync(kArchivo, "utf8")) as { formato: string; alias: unknown[] };
    expect(documento.formato).toBe("talvex-tracker-alias");
    expect(documento.alias).toEqual([
      { nombre: "Rival", miembros: [{ sala: "pokerstars", jugador: "Villano" }] },
      { nombre: "Yo", miembros: [{ sala: "pokerstars", jugador: "Heroe" }] },
    ]);

    await dialogo().getByRole("button", { name: "Importar…" }).click();
    await pie().getByText("Importados 0 alias y 0 grupos (2 ya existían con ese nombre).").waitFor();

    // Names compare as the back end compares them: "yo" is the user's "Yo".
    writeFileSync(
      kArchivo,
      JSON.stringify({ ...documento, alias: [{ nombre: "yo", miembros: [{ sala: "pokerstars", jugador: "Villana" }] }] }),
    );
    await dialogo().getByRole("button", { name: "Importar…" }).click();
    await pie().getByText("Importados 0 alias y 0 grupos (1 ya existían con ese nombre).").waitFor();

    // One name twice in the file: nothing of it is created, and the clash is named.
    const cuentas = [{ sala: "pokerstars", jugador: "Villana" }];
    writeFileSync(
      kArchivo,
      JSON.stringify({
        ...documento,
        alias: [
          { nombre: "Ana", miembros: cuentas },
          { nombre: "ANA", miembros: cuentas },
          { nombre: "Zed", miembros: cuentas },
        ],
      }),
    );
    await dialogo().getByRole("button", { name: "Importar…" }).click();
    await pie().getByText("El archivo trae «\u2068ANA\u2069» y «\u2068Ana\u2069», que son el mismo nombre de alias: no se importó nada.").waitFor();
    expect(await pie().getAttribute("class")).toBe("pierde");
    guardarArtefacto("jugadores/alias-choque.png", await principal.screenshot());
    expect(await dialogo().getByRole("button", { name: /^(Ana|Zed)/ }).count()).toBe(0);

    writeFileSync(kArchivo, "{}");
    await dialogo().getByRole("button", { name: "Importar…" }).click();
    await pie().filter({ hasText: /exportación de Talvex Tracker de este tipo|exportación de alias/ }).waitFor();
  });

  it("saves and shows the alias's reports", async () => {
    await dialogo().getByRole("button", { name: /^Rival/ }).click();
    await dialogo().getByRole("button", { name: "Guardar y ver sus informes" }).click();
    await dialogo().waitFor({ state: "detached" });
    const lista = principal.locator("#sujeto");
    await expect.poll(() => lista.evaluate((s) => (s as HTMLSelectElement).selectedOptions[0]?.textContent)).toBe("Alias: Rival");
  });
});
