import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { abrirNavegador, esperar, iniciarPrograma, type Programa } from "../programa";

const kClave = "talvex-tracker.idioma.v1";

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

// The main window's page at the new start's one-time address, once it shows the base box in `texto`.
async function principalTras(texto: string): Promise<Page> {
  const pagina = await programa.abrir("main");
  await pagina.getByText(texto).waitFor();
  return pagina;
}

// Chooses a language in the settings (labels as the page shows them now) and waits for the reload.
async function elegirIdioma(pagina: Page, seccion: string, etiqueta: string, eleccion: string): Promise<void> {
  await pagina.getByRole("navigation").getByRole("button", { name: seccion }).click();
  const recarga = pagina.waitForEvent("load");
  await pagina.getByLabel(etiqueta, { exact: true }).selectOption({ label: eleccion });
  await recarga;
}

describe("the language chosen", () => {
  it("survives a restart on the same data folder, in a fresh browser on the new address", async () => {
    const antes = await principalTras("0 manos en la base");
    await elegirIdioma(antes, "Configuración", "Idioma", "English");
    await antes.getByText("0 hands in the database").waitFor();
    expect(programa.almacenado(kClave)).toBe("en");
    const origen = programa.origen;

    await programa.reiniciar();
    expect(programa.origen).not.toBe(origen);
    const despues = await principalTras("0 hands in the database");
    expect(await despues.locator("html").getAttribute("lang")).toBe("en");
    // Nothing of it is kept by the browser: the web view's storage holds no copy.
    expect(await despues.evaluate((clave) => localStorage.getItem(clave), kClave)).toBeNull();
  });

  it("stays automatic across a restart, following each web view's language", async () => {
    const pagina = await principalTras("0 hands in the database");
    await elegirIdioma(pagina, "Settings", "Language", "Automatic (the system's)");
    await pagina.getByText("0 manos en la base").waitFor();
    await esperar(() => programa.almacenado(kClave) === "auto", "the automatic choice in the store");

    await programa.reiniciar();
    await principalTras("0 manos en la base");
    const frances = await programa.nuevoContexto({ locale: "fr-FR" });
    const pagina2 = await frances.newPage();
    await pagina2.goto(programa.origen + "/");
    await pagina2.getByText("0 mains dans la base").waitFor();
    expect(await pagina2.locator("html").getAttribute("lang")).toBe("fr");
    await frances.close();
  });
});
