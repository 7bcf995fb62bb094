import { join } from "node:path";

import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { abrirNavegador, cargarArranque, esperar, iniciarPrograma, invocar, type Programa, registrar } from "../programa";

// Cash hands of PokerStars and Winamax that the readers take (five), the hero in the Winamax one.
const kManos = join(import.meta.dirname, "manos");

let navegador: Browser;
let programa: Programa;
let principal: Page;

beforeAll(async () => {
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador, { elegir: kManos });
  principal = await programa.abrir("main");
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
});

const seccion = (pagina: Page, nombre: string) =>
  pagina.getByRole("navigation", { name: "Secciones" }).getByRole("button", { name: nombre, exact: true });
const modo = (pagina: Page, nombre: string) =>
  pagina.getByRole("radiogroup", { name: "Modo: cash o torneos" }).getByRole("radio", { name: nombre });

async function abrirConfiguracion(pagina: Page, pestana: string) {
  await seccion(pagina, "Configuración").click();
  await pagina.getByRole("tab", { name: pestana }).click();
}

describe("the main window on a fresh data folder", () => {
  it("welcomes with an empty base", async () => {
    await principal.getByRole("heading", { name: "Bienvenido a Talvex Tracker" }).waitFor();
    await principal.getByText("0 manos en la base").waitFor();
    await principal.getByText("Tus manos se quedan en tu ordenador: no se suben a ningún servidor.").waitFor();
    await principal.getByText(/^Importa la carpeta con tus historiales de manos/).waitFor();
    expect(await principal.getByText("Esta versión guarda más datos").count()).toBe(0);
    expect(await principal.locator("html").getAttribute("lang")).toBe("es");
  });

  it("opens the settings and the goals before a first import, and welcomes again elsewhere", async () => {
    await abrirConfiguracion(principal, "Importación");
    expect(await principal.getByRole("heading", { name: "Bienvenido a Talvex Tracker" }).count()).toBe(0);
    await seccion(principal, "Objetivos").click();
    await principal.getByText("Aún no tienes objetivos.").waitFor();
    await seccion(principal, "Jugadores").click();
    await principal.getByRole("heading", { name: "Bienvenido a Talvex Tracker" }).waitFor();
    await seccion(principal, "Estadísticas").click();
    await principal.getByRole("heading", { name: "Bienvenido a Talvex Tracker" }).waitFor();
  });

  it("answers alert at once with no box and confirm with false, having nobody to ask", async () => {
    const r = await principal.evaluate(async () => {
      const devuelto = window.alert("hola");
      const confirmado = await (window.confirm("¿Seguro?") as unknown as Promise<boolean>);
      return { devuelto: devuelto === undefined, confirmado };
    });
    expect(r).toEqual({ devuelto: true, confirmado: false });
  });

  it("shows the main window for an address whose view lacks its key", async () => {
    const pagina = await programa.contexto.newPage();
    await pagina.goto(`${programa.origen}/?ventana=hud`);
    await pagina.getByText("0 manos en la base").waitFor();
    // With its key the address names the HUD editor, which edits the first HUD for an id it does not know.
    await pagina.goto(`${programa.origen}/?ventana=hud&hud=abc`);
    await pagina.getByRole("heading", { name: "Editor de HUD" }).waitFor();
    expect(await pagina.getByText("manos en la base").count()).toBe(0);
    await pagina.close();
  });

  it("imports the folder the file dialog answers, then starts in cash mode after a reload", async () => {
    await principal.getByRole("main").getByRole("button", { name: "Importar carpeta" }).click();
    await principal.getByText("11 manos en la base").waitFor();

    const pagina = await (await programa.nuevoContexto({ timezoneId: "America/Sao_Paulo" })).newPage();
    const registro = registrar(pagina);
    const peticiones: { comando: string; cuerpo: string | null }[] = [];
    pagina.on("request", (r) => {
      const comando = /\/ipc\/(.+)$/.exec(r.url())?.[1];
      if (comando && !comando.startsWith("almacen_")) peticiones.push({ comando, cuerpo: r.postData() });
    });
    await pagina.goto(programa.origen + "/");
    await pagina.getByText("11 manos en la base").waitFor();
    await esperar(() => peticiones.some((p) => p.comando === "listar_alias"), "the base load");
    // The start-up calls come first, in order; the statistics section's own loads may follow at once.
    expect(
      peticiones.slice(0, 7).map((p) => p.comando),
      registro.join("\n"),
    ).toEqual([
      "tomar_filtro_enlace",
      "estado_actualizacion",
      "estado_cuenta",
      "fijar_zona_horaria",
      "estadisticas",
      "estado_base",
      "listar_alias",
    ]);
    expect(JSON.parse(peticiones[3].cuerpo ?? "{}")).toEqual({ zona: "America/Sao_Paulo" });
    expect(await modo(pagina, "Cash").getAttribute("aria-checked")).toBe("true");
    expect(await seccion(pagina, "Estadísticas").count()).toBe(1);
    expect(await seccion(pagina, "Torneos").count()).toBe(0);
    await pagina.context().close();
  });

  it("shows a mode without hands, its sections and the way back", async () => {
    await principal.reload();
    await principal.getByText("11 manos en la base").waitFor();
    await modo(principal, "Torneos").click();
    await principal.getByRole("heading", { name: "Aún no tienes manos de torneos" }).waitFor();
    await seccion(principal, "Torneos").click();
    await principal.getByRole("heading", { name: "Aún no tienes manos de torneos" }).waitFor();
    await seccion(principal, "Objetivos").click();
    expect(await principal.getByRole("heading", { name: "Aún no tienes manos de torneos" }).count()).toBe(0);
    await seccion(principal, "Configuración").click();
    await principal.getByRole("tablist", { name: "Configuración" }).waitFor();

    await seccion(principal, "Torneos").click();
    await modo(principal, "Cash").click();
    expect(await seccion(principal, "Estadísticas").getAttribute("aria-current")).toBe("page");
    expect(await seccion(principal, "Torneos").count()).toBe(0);
    await modo(principal, "Torneos").click();
    await principal.getByRole("button", { name: "Ir al modo cash" }).click();
    expect(await modo(principal, "Cash").getAttribute("aria-checked")).toBe("true");
  });
});

describe("the subject selector", () => {
  it("empties the nick box for another player and restores the hero for the user", async () => {
    await seccion(principal, "Estadísticas").click();
    const lista = principal.getByLabel("Jugador", { exact: true });
    expect(await lista.locator("option:checked").textContent()).toBe("Tú (WM_Hero)");
    expect(await principal.getByPlaceholder("Nick del jugador").count()).toBe(0);
    await lista.selectOption({ label: "Otro jugador…" });
    const nick = principal.getByPlaceholder("Nick del jugador");
    expect(await nick.inputValue()).toBe("");
    await nick.fill("Player6");
    expect(await lista.locator("option:checked").textContent()).toBe("Otro jugador…");
    await lista.selectOption({ label: "Tú (WM_Hero)" });
    expect(await principal.getByPlaceholder("Nick del jugador").count()).toBe(0);
    expect(await lista.locator("option:checked").textContent()).toBe("Tú (WM_Hero)");
    expect(await lista.locator("option").allTextContents()).toEqual([
      "Tú (WM_Hero)",
      "Otro jugador…",
      "Grupo de jugadores…",
      "Gestionar alias…",
    ]);
  });

  it("says that no player has a nick being typed until it names one", async () => {
    const lista = principal.getByLabel("Jugador", { exact: true });
    await lista.selectOption({ label: "Otro jugador…" });
    const nick = principal.getByPlaceholder("Nick del jugador");
    const nadie = (nombre: string) =>
      principal.getByText(`Ningún jugador de la base se llama «${nombre}». Escribe su nick completo o elige uno de la lista.`);
    await nick.fill("Opp");
    await nadie("Opp").waitFor();
    expect(await principal.getByText(/No hay manos con este filtro|Sin filtros/).count()).toBe(0);
    // A nick the suggestions offer, typed whole, is the subject.
    await principal.locator("#nicks-sugeridos option[value='Opponent1']").waitFor({ state: "attached" });
    await nick.fill("Opponent1");
    await nadie("Opp").waitFor({ state: "detached" });
    await principal.getByRole("tablist", { name: "Vistas" }).waitFor();
    await lista.selectOption({ label: "Tú (WM_Hero)" });
  });

  it("takes a nick of 100 characters written with emoji, as the program counts them", async () => {
    const lista = principal.getByLabel("Jugador", { exact: true });
    await lista.selectOption({ label: "Otro jugador…" });
    const nick = principal.getByPlaceholder("Nick del jugador");
    await nick.focus();
    await principal.keyboard.insertText("🂡".repeat(120));
    expect(await nick.evaluate((e) => [...(e as HTMLInputElement).value].length)).toBe(100);
    // The back end counts alike: it takes the whole nick and finds nobody so called.
    await principal.getByText(`Ningún jugador de la base se llama «${"🂡".repeat(100)}».`, { exact: false }).waitFor();
    await lista.selectOption({ label: "Tú (WM_Hero)" });
  });
});

describe("the settings view", () => {
  it("moves between tabs with the keyboard, wrapping round, the focus following", async () => {
    await abrirConfiguracion(principal, "General");
    const pestana = (nombre: string) => principal.getByRole("tab", { name: nombre });
    const enfocada = () => principal.evaluate(() => document.activeElement?.textContent);
    await pestana("General").focus();
    await principal.keyboard.press("End");
    expect(await pestana("HUD").getAttribute("aria-selected")).toBe("true");
    expect(await enfocada()).toBe("HUD");
    await principal.keyboard.press("ArrowRight");
    expect(await pestana("General").getAttribute("aria-selected")).toBe("true");
    expect(await enfocada()).toBe("General");
    await principal.keyboard.press("ArrowLeft");
    expect(await enfocada()).toBe("HUD");
    await principal.keyboard.press("Home");
    expect(await enfocada()).toBe("General");
    expect(await pestana("HUD").getAttribute("aria-selected")).toBe("false");
    // The tab is kept while the page lives.
    await pestana("Aspecto").click();
    await seccion(principal, "Objetivos").click();
    await seccion(principal, "Configuración").click();
    expect(await pestana("Aspecto").getAttribute("aria-selected")).toBe("true");
  });

  it("clamps the session gap in the box and the store", async () => {
    await abrirConfiguracion(principal, "General");
    const caja = principal.getByLabel("Separación de sesiones");
    expect(await caja.inputValue()).toBe("30");
    await caja.fill("300");
    await caja.press("Tab");
    expect(await caja.inputValue()).toBe("240");
    await esperar(() => programa.almacenado("talvex-tracker.hueco-sesion.v1") === "240", "the stored gap");
    await caja.fill("");
    await caja.press("Tab");
    expect(await caja.inputValue()).toBe("240");
  });

  it("applies the theme here at once and in another window once it is reloaded", async () => {
    const otra = await programa.abrir("main");
    await otra.getByText("11 manos en la base").waitFor();
    await abrirConfiguracion(principal, "Aspecto");
    await principal.getByRole("radio", { name: "Claro" }).check();
    expect(await principal.locator("html").getAttribute("data-tema")).toBe("claro");
    await esperar(() => programa.almacenado("talvex-tracker.tema.v1") === '"claro"', "the stored theme");
    expect(await otra.locator("html").getAttribute("data-tema")).toBe("oscuro");
    await otra.reload();
    await otra.getByText("11 manos en la base").waitFor();
    expect(await otra.locator("html").getAttribute("data-tema")).toBe("claro");
    await otra.close();
  });

  it("reloads in the language chosen, kept with the installation's data, and every open window follows", async () => {
    await cargarArranque(principal);
    await invocar(principal, "abrir_ventana_mano", { tipo: "replayer", handKey: "pokerstars:109673992001", sujeto: null });
    const replayer = await programa.abrirVentana("replayer-pokerstars-109673992001");
    await replayer.getByRole("button", { name: "Al principio" }).waitFor();
    await abrirConfiguracion(principal, "General");
    const recarga = principal.waitForEvent("load");
    await principal.getByLabel("Idioma").selectOption({ label: "English" });
    await recarga;
    await principal.getByText("11 hands in the database").waitFor();
    await replayer.getByRole("button", { name: "To the start" }).waitFor();
    expect(await replayer.locator("html").getAttribute("lang")).toBe("en");
    expect(await principal.locator("html").getAttribute("lang")).toBe("en");
    // Back in the settings tab the change was made in, not in the first section.
    expect(await principal.getByRole("tab", { name: "General" }).getAttribute("aria-selected")).toBe("true");
    // Each mode button on one line: "T" beside "Tournaments", as high as "$ Cash".
    const alto = (nombre: string) => principal.getByRole("radio", { name: nombre }).evaluate((b) => b.getBoundingClientRect().height);
    expect(await alto("T Tournaments")).toBe(await alto("$ Cash"));
    expect(programa.almacenado("talvex-tracker.idioma.v1")).toBe("en");
    expect(await principal.evaluate(() => localStorage.getItem("talvex-tracker.idioma.v1"))).toBeNull();
    // Back to the automatic choice, which gives this web view's Spanish: the replayer follows again.
    const vuelta = principal.waitForEvent("load");
    await principal.getByLabel("Language").selectOption({ label: "Automatic (the system's)" });
    await vuelta;
    await principal.getByText("11 manos en la base").waitFor();
    await replayer.getByRole("button", { name: "Al principio" }).waitFor();
    await replayer.close();
  });

  it.each([
    ["pt-BR", "es", "11 manos en la base"],
    ["fr-CA", "fr", "11 mains dans la base"],
  ])("follows a %s web view with the automatic choice", async (locale, lang, texto) => {
    const contexto = await programa.nuevoContexto({ locale });
    const pagina = await contexto.newPage();
    await pagina.goto(programa.origen + "/");
    await pagina.getByText(texto).waitFor();
    expect(await pagina.locator("html").getAttribute("lang")).toBe(lang);
    await contexto.close();
  });
});
