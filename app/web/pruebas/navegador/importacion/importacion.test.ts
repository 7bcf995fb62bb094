// Getting hands in: a watched folder filling an empty database, the folder import, and the settings blocks
// of this area (watched folders, tags, marker types, the regular-player criterion, card skins), against the
// real program on fresh data folders.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, utimesSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { abrirNavegador, cargarArranque, esperar, iniciarPrograma, type Programa, registrar } from "../programa";

type ConArranque = { arranque: typeof import("../../../src/index") };

let navegador: Browser;
const carpetas: string[] = [];

// A folder of synthetic histories, its files dated a minute back so the watcher takes them at once.
function historiales(manos: number, semilla: number): { ruta: string; archivos: string[] } {
  const dev = process.env.TALVEX_DEV;
  if (!dev) throw new Error("TALVEX_DEV names no talvex-dev");
  const ruta = mkdtempSync(join(tmpdir(), "talvex-historiales-"));
  carpetas.push(ruta);
  execFileSync(dev, ["generar", "--manos", String(manos), "--semilla", String(semilla), ruta], { stdio: "ignore" });
  const archivos = readdirSync(ruta, { recursive: true, withFileTypes: true })
    .filter((e) => e.isFile())
    .map((e) => join(e.parentPath, e.name));
  const antes = new Date(Date.now() - 60_000);
  for (const archivo of archivos) utimesSync(archivo, antes, antes);
  return { ruta, archivos };
}

function invocar(pagina: Page, comando: string, argumentos: Record<string, unknown> = {}): Promise<unknown> {
  return pagina.evaluate(
    ([c, a]) => (window as unknown as ConArranque).arranque.invocar(c, a),
    [comando, argumentos] as const,
  );
}

async function configuracion(pagina: Page, pestana: string): Promise<void> {
  await pagina.getByRole("navigation", { name: "Secciones" }).getByRole("button", { name: "Configuración" }).click();
  await pagina.getByRole("tab", { name: pestana }).click();
}

beforeAll(async () => {
  navegador = await abrirNavegador();
});

afterAll(async () => {
  await navegador?.close();
  for (const c of carpetas) rmSync(c, { recursive: true, force: true });
});

describe("a watched folder fills an empty database", () => {
  let programa: Programa;
  afterAll(() => programa?.detener());

  it("follows the automatic import phase by phase, then lists the folder and its last import", async () => {
    const { ruta, archivos } = historiales(2000, 11);
    programa = await iniciarPrograma(navegador, { elegir: ruta });
    const pagina = await programa.abrir("main");
    const registro = registrar(pagina);
    await pagina.getByText("0 manos en la base").waitFor();
    // Every value the sidebar bar and the flame take, as the page draws them.
    await pagina.evaluate(() => {
      const w = window as unknown as { barra: string[]; llama: number[] };
      w.barra = [];
      w.llama = [];
      const mirar = () => {
        const barra = document.querySelector(".barra-lateral [role=progressbar]")?.getAttribute("aria-valuetext");
        if (barra && w.barra.at(-1) !== barra) w.barra.push(barra);
        const llama = document.querySelector("main svg[role=progressbar]")?.getAttribute("aria-valuenow");
        if (llama && w.llama.at(-1) !== Number(llama)) w.llama.push(Number(llama));
      };
      new MutationObserver(mirar).observe(document.body, {
        subtree: true,
        childList: true,
        attributes: true,
        characterData: true,
      });
    });
    await cargarArranque(pagina);
    await invocar(pagina, "vigilar_carpeta", { ruta });

    const estado = async () => (await invocar(pagina, "estado_base")) as { manos: number };
    await pagina.getByText(/^[1-9]\d* manos en la base$/).waitFor({ timeout: 120_000 });
    const { manos } = await estado();
    expect(manos).toBeGreaterThan(1500);
    await pagina.getByText(`${manos} manos en la base`).waitFor();

    const { barra, llama } = await pagina.evaluate(() => {
      const w = window as unknown as { barra: string[]; llama: number[] };
      return { barra: w.barra, llama: w.llama };
    });
    const lecturas = barra.map((t) => {
      const m = /^(\d+) % · (.*)$/.exec(t);
      expect(m, t).not.toBeNull();
      return { porcentaje: Number(m![1]), texto: m![2] };
    });
    const fases = ["Buscando historiales…", "Leyendo archivos", "Calculando manos", "Guardando manos"];
    const orden = lecturas.map((l) => fases.findIndex((f) => l.texto.startsWith(f)));
    expect(orden, barra.join("\n")).not.toContain(-1);
    expect([1, 2, 3].every((i) => orden.includes(i)), barra.join("\n")).toBe(true);
    for (let i = 1; i < lecturas.length; i++) {
      expect(orden[i], barra.join("\n")).toBeGreaterThanOrEqual(orden[i - 1]);
      expect(lecturas[i].porcentaje, barra.join("\n")).toBeGreaterThanOrEqual(lecturas[i - 1].porcentaje);
    }
    expect(lecturas.some((l) => /^Guardando manos: [\d.]+ de [\d.]+$/.test(l.texto))).toBe(true);
    expect(Math.max(...llama), registro.join("\n")).toBeGreaterThan(0);
    for (let i = 1; i < llama.length; i++) expect(llama[i]).toBeGreaterThanOrEqual(llama[i - 1]);

    await configuracion(pagina, "Importación");
    const bloque = pagina.locator(".carpetas-vigiladas");
    await bloque.getByText(ruta, { exact: true }).waitFor();
    await bloque.getByText(`${archivos.length} archivos importados`).waitFor();
    await bloque
      .getByText(new RegExp(`^Última importación automática: .+, ${archivos.length} archivos y ${manos} manos nuevas\\.$`))
      .waitFor();

    await bloque.getByRole("button", { name: "Revisar ahora" }).click();
    await bloque.getByRole("button", { name: "Revisando…" }).waitFor();

    await bloque.getByRole("button", { name: "Añadir carpeta" }).click();
    await bloque.getByRole("alert").getByText(/^No se ha podido: .*carpeta no valida$/).waitFor();

    await bloque.getByRole("button", { name: `Dejar de vigilar ${ruta}` }).click();
    await bloque.getByText("No hay carpetas vigiladas.").waitFor();
    expect(await invocar(pagina, "carpetas_vigiladas")).toEqual([]);
  });
});

describe("a folder import that fails", () => {
  let programa: Programa;
  afterAll(() => programa?.detener());

  it("says which folder and what to do until closed, and goes when another import starts", async () => {
    const carpeta = mkdtempSync(join(tmpdir(), "talvex-sin-carpeta-"));
    carpetas.push(carpeta);
    const ruta = join(carpeta, "historiales");
    programa = await iniciarPrograma(navegador, { elegir: ruta });
    const pagina = await programa.abrir("main");
    const importar = pagina.getByRole("main").getByRole("button", { name: "Importar carpeta" });
    const aviso = pagina.getByRole("alert").filter({ hasText: `No se encuentra la carpeta «${ruta}»` });
    await importar.click();
    await aviso.waitFor();
    const texto = `No se encuentra la carpeta «${ruta}»: puede que se haya movido o esté en un disco desconectado. Elige la carpeta de tus historiales con «Importar carpeta».`;
    expect(await aviso.getByText(texto, { exact: true }).count()).toBe(1);
    // Only once: the error line does not repeat it.
    expect(await pagina.getByText("la carpeta no existe").count()).toBe(0);
    await aviso.getByRole("button", { name: "Cerrar" }).click();
    await aviso.waitFor({ state: "detached" });

    await importar.click();
    await aviso.waitFor();
    const dev = process.env.TALVEX_DEV;
    if (!dev) throw new Error("TALVEX_DEV names no talvex-dev");
    execFileSync(dev, ["generar", "--manos", "50", "--semilla", "3", ruta], { stdio: "ignore" });
    await importar.click();
    await aviso.waitFor({ state: "detached" });
    await pagina.getByText(/^\d+ archivos leídos: \d+ manos nuevas y 0 que ya estaban\./).waitFor();
    expect(await pagina.getByRole("alert").count()).toBe(0);
  });
});

describe("the folder import and this area's settings", () => {
  let programa: Programa;
  let pagina: Page;
  let registro: string[];
  let ruta: string;
  let archivos: string[];

  beforeAll(async () => {
    ({ ruta, archivos } = historiales(300, 5));
    programa = await iniciarPrograma(navegador, { elegir: ruta });
    pagina = await programa.abrir("main");
    registro = registrar(pagina);
    await cargarArranque(pagina);
  });
  afterAll(() => programa?.detener());

  it("imports a folder, then finds every hand already stored; a main page open beside it follows", async () => {
    // Open before the import, as a page reloaded meanwhile would be: the import's answer goes to the other one.
    const otra = await programa.abrir("main");
    await otra.getByText("0 manos en la base").waitFor();
    await pagina.getByRole("main").getByRole("button", { name: "Importar carpeta" }).click();
    const primera = pagina.getByText(/^\d+ archivos leídos: \d+ manos nuevas y 0 que ya estaban\.( Torneos nuevos: \d+\.)?$/);
    await primera.waitFor();
    const nuevas = Number(/: (\d+) manos nuevas/.exec(await primera.innerText())![1]);
    expect(nuevas).toBeGreaterThan(250);
    await pagina.getByText(`${nuevas} manos en la base`).waitFor();
    await otra.getByText(`${nuevas} manos en la base`).waitFor();
    await otra.close();

    await pagina.locator(".barra-lateral").getByRole("button", { name: "Importar carpeta" }).click();
    await pagina
      .getByText(`${archivos.length} archivos leídos: 0 manos nuevas y ${nuevas} que ya estaban.`)
      .waitFor();
    await pagina.getByRole("button", { name: "Cerrar" }).click();
    await pagina.getByText(/archivos leídos/).waitFor({ state: "detached" });
  });

  it("creates, refuses to rename onto another tag's name, and deletes tags, asking only for tags on hands", async () => {
    await configuracion(pagina, "Manos");
    const nombres = pagina.getByRole("textbox", { name: "Nombre de la etiqueta" });
    await nombres.first().waitFor();
    const antes = await nombres.count();
    await pagina.getByRole("textbox", { name: "Nueva etiqueta" }).fill("Revisar luego");
    await pagina.locator(".editor-marcas").getByRole("button", { name: "Crear" }).click();
    await expect.poll(() => nombres.count()).toBe(antes + 1);
    const nueva = nombres.nth(antes);
    expect(await nueva.inputValue()).toBe("Revisar luego");
    expect(await pagina.getByRole("textbox", { name: "Nueva etiqueta" }).inputValue()).toBe("");

    await nueva.fill("error");
    await nueva.press("Enter");
    await pagina
      .getByRole("alert")
      .getByText("No se ha podido guardar (¿nombre repetido o vacío?): filtro: etiqueta no valida")
      .waitFor();
    await expect.poll(() => nombres.nth(antes).inputValue()).toBe("Revisar luego");

    const pedidos = () => registro.filter((r) => r.includes("/ipc/borrar_etiqueta") || r.includes("/nativo/dialogo_mensaje"));
    await pagina.getByRole("button", { name: "Borrar «Revisar luego»" }).click();
    await expect.poll(() => nombres.count()).toBe(antes);
    expect(pedidos().map((r) => r.replace(/^.*\/(ipc|nativo)\//, ""))).toEqual(["borrar_etiqueta"]);

    // A tag on a hand asks first; the headless program answers every message box as cancelled.
    const numero = /PokerStars Hand #(\d+)/.exec(
      archivos.map((a) => readFileSync(a, "utf8")).find((t) => t.includes("PokerStars Hand #")) ?? "",
    )?.[1];
    expect(numero).toBeDefined();
    await invocar(pagina, "etiquetar_mano", { handKey: `pokerstars:${numero}`, etiquetas: [1] });
    await configuracion(pagina, "General");
    await configuracion(pagina, "Manos");
    await pagina.getByText("1 mano", { exact: true }).first().waitFor();
    const primera = await nombres.first().inputValue();
    await pagina.getByRole("button", { name: `Borrar «${primera}»` }).click();
    await esperar(() => pedidos().length === 2, "the question");
    expect(pedidos().at(-1)).toContain("/nativo/dialogo_mensaje");
    expect(await nombres.first().inputValue()).toBe(primera);
  });

  it("creates a marker type that counts as a regular", async () => {
    await configuracion(pagina, "Jugadores");
    await pagina.getByRole("textbox", { name: "Nuevo marcador" }).fill("Tiburón");
    await pagina.getByLabel("El marcador nuevo cuenta como").selectOption({ label: "Regular" });
    await pagina.locator(".editor-marcas").getByRole("button", { name: "Crear" }).click();
    await pagina.getByLabel("«Tiburón» cuenta como").waitFor();
    expect(await pagina.getByLabel("«Tiburón» cuenta como").inputValue()).toBe("reg");
    const tipos = (await invocar(pagina, "listar_tipos_marcador")) as { nombre: string | null; regular: boolean }[];
    expect(tipos.find((t) => t.nombre === "Tiburón")?.regular).toBe(true);
  });

  it("keeps the criterion's percentages within 0..100", async () => {
    await configuracion(pagina, "Jugadores");
    const vpip = pagina.getByRole("spinbutton", { name: "VPIP máximo (%)" });
    await expect.poll(() => vpip.isEnabled()).toBe(true);
    await vpip.fill("120");
    await vpip.press("Tab");
    await pagina.getByText("Guardado").waitFor();
    expect(await pagina.getByRole("spinbutton", { name: "VPIP máximo (%)" }).inputValue()).toBe("100");
    expect(await invocar(pagina, "criterio_regular")).toEqual({ manosMin: 100, vpipMax: 100, difMax: 12 });
  });

  it("draws the skins' sample cards from data: images, and the theme changes only the polarized ones", async () => {
    await configuracion(pagina, "Aspecto");
    const ases = pagina.getByRole("img", { name: "As de picas" });
    await expect.poll(() => ases.count()).toBe(4);
    const fuentes = () =>
      pagina.locator(".muestras-cartas img").evaluateAll((imgs) => imgs.map((i) => (i as HTMLImageElement).src));
    const antes = await fuentes();
    expect(antes).toHaveLength(16);
    expect(antes.every((s) => s.startsWith("data:image/"))).toBe(true);
    // A data: image is decoded after it is put in the page, so its size comes a moment later.
    await expect
      .poll(() => pagina.locator(".muestras-cartas img").evaluateAll((imgs) => imgs.every((i) => (i as HTMLImageElement).naturalWidth > 0)))
      .toBe(true);
    await pagina.getByRole("radio", { name: "Claro" }).check();
    await expect.poll(async () => (await fuentes()).filter((s, i) => s !== antes[i]).length).toBe(4);
    const despues = await fuentes();
    const cambiadas = despues.flatMap((s, i) => (s !== antes[i] ? [i] : []));
    expect(cambiadas.every((i) => decodeURIComponent(despues[i]).includes('fill="#ffffff"'))).toBe(true);
  });
});
