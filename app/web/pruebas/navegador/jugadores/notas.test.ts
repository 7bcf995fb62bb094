import { copyFileSync, mkdirSync } from "node:fs";
import { join } from "node:path";

import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { abrirNavegador, cargarArranque, esperar, iniciarPrograma, type Programa } from "../programa";

type ConArranque = { arranque: typeof import("../../../src/index") };

const kCodigoAA = "eyJ0YWx2ZXgiOiJyYW5nbyIsInYiOjEsIm1hbm9zIjp7IkFBIjoxfX0";
const kMano = "pokerstars:250000000001";
const kEtiqueta = "notas-" + Buffer.from("Villano").toString("hex");
const kPropias = [
  "Se tiltea tras perder",
  "Paga demasiado",
  "Farolea en el river",
  "Muy tight",
  "Sobreapuesta con valor",
  "Limpa mucho",
  "Juega lento las fuertes",
  "No se tira ante 3-bet",
];

let navegador: Browser;
let programa: Programa;
let principal: Page;

function invocar(comando: string, argumentos: Record<string, unknown> = {}): Promise<unknown> {
  return principal.evaluate(
    ([c, a]) => (window as unknown as ConArranque).arranque.invocar(c, a),
    [comando, argumentos] as const,
  );
}

beforeAll(async () => {
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador, {
    preparar: (datos) => {
      const carpeta = join(datos, "historiales");
      mkdirSync(carpeta);
      copyFileSync(join(__dirname, "datos", "manos_pokerstars.txt"), join(carpeta, "manos.txt"));
    },
  });
  // The texts looked for are the Spanish ones, whatever the browser's language.
  await programa.contexto.addInitScript(() => localStorage.setItem("talvex-tracker.idioma.v1", "es"));
  principal = await programa.abrir("main");
  await principal.locator("#app main").waitFor();
  await cargarArranque(principal);
  const resumen = (await invocar("importar_carpeta", { ruta: join(programa.datos, "historiales") })) as { nuevas: number };
  expect(resumen.nuevas).toBe(2);
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
});

const caja = (p: Page) => p.getByRole("textbox", { name: "Texto de la nota" });

describe("quick notes at start-up", () => {
  it("are read and stored as the main window starts, before any view asks for them", async () => {
    await expect.poll(() => programa.almacenado("talvex-tracker.notas-rapidas.v1")).toBe(JSON.stringify(kPropias));
  });
});

describe("the interchange module in the page", () => {
  it("codes the golden range and refuses an empty code", async () => {
    const r = await principal.evaluate(() => {
      const f = globalThis.TalvexFormato;
      let error = "";
      try {
        f?.decodificar("");
      } catch (e) {
        error = (e as Error).message;
      }
      return { codigo: f?.codificar({ manos: { AA: 1 }, v: 1, talvex: "rango" }), error };
    });
    expect(r).toEqual({ codigo: kCodigoAA, error: "formato-talvex: codificacion" });
  });
});

describe("player notes windows", () => {
  it("writes a note with a hand in one window and shows it in the other, then deletes it in both", async () => {
    await invocar("abrir_notas_jugador", { jugador: "Villano", mano: kMano });
    const a = await programa.abrirVentana(kEtiqueta);
    await expect.poll(() => caja(a).inputValue()).toContain("SB Tc9c · Preflop: C 2bb · Flop Qs7d2c: X, C 3bb");
    expect(await caja(a).inputValue()).toMatch(/ · -5\.5bb$/);
    await a.getByText("Con enlace a esta mano").waitFor();
    // The nick between isolate controls: a right-to-left one never turns the title round.
    expect(await a.title()).toBe("Notas de \u2068Villano\u2069 · Talvex Tracker");

    const b = await programa.contexto.newPage();
    await b.goto(`${programa.origen}/index.html?ventana=notas&jugador=Villano&etiqueta=${kEtiqueta}`);
    await b.getByText("Aún no hay notas de este jugador.").waitFor();
    expect(await caja(b).inputValue()).toBe("");

    await a.getByRole("button", { name: "Paga demasiado", exact: true }).click();
    const texto = await caja(a).inputValue();
    expect(texto).toMatch(/-5\.5bb · Paga demasiado$/);
    await a.getByRole("button", { name: "Añadir nota" }).click();
    await a.locator(".lista-notas .texto-nota").filter({ hasText: "Paga demasiado" }).waitFor();
    expect(await caja(a).inputValue()).toBe("");
    await expect.poll(() => a.getByText("Con enlace a esta mano").count()).toBe(0);

    await b.locator(".lista-notas .texto-nota").filter({ hasText: "Paga demasiado" }).waitFor();
    const aviso = await b.evaluate(() => localStorage.getItem("talvex-tracker.notas-jugador-cambio.v1"));
    expect(JSON.parse(aviso ?? "null")).toMatchObject({ jugador: "Villano", n: 1 });
    const guardadas = (await invocar("listar_notas", { jugador: "Villano" })) as { texto: string; handKey: string }[];
    expect(guardadas).toMatchObject([{ texto, handKey: kMano }]);

    await caja(a).fill("  Farolea con proyectos  ");
    await a.getByRole("button", { name: "+ Guardar como nota rápida" }).click();
    await esperar(
      () => programa.almacenado("talvex-tracker.notas-rapidas.v1") === JSON.stringify([...kPropias, "Farolea con proyectos"]),
      "the stored quick notes",
    );
    await b.getByRole("button", { name: "Farolea con proyectos", exact: true }).waitFor();
    expect(await a.getByRole("button", { name: "+ Guardar como nota rápida" }).isDisabled()).toBe(true);

    await invocar("abrir_notas_jugador", { jugador: "Villano", mano: kMano });
    await expect.poll(() => caja(a).inputValue()).toMatch(/^ {2}Farolea con proyectos {2}\n.*SB Tc9c · Preflop/);
    await a.getByText("Con enlace a esta mano").waitFor();
    // b is a page of the same window, so it takes the hand too and its box takes the focus: once that is done,
    // the focus stays on the button armed below.
    await expect.poll(() => caja(b).inputValue()).toContain("SB Tc9c · Preflop");

    // A note goes with two clicks: the first only arms the button.
    await b.getByRole("button", { name: "Borrar" }).click();
    expect(await invocar("listar_notas", { jugador: "Villano" })).toHaveLength(1);
    await b.getByRole("button", { name: "¿Borrar?" }).click();
    await b.getByText("Aún no hay notas de este jugador.").waitFor();
    await a.getByText("Aún no hay notas de este jugador.").waitFor();
    expect(await invocar("listar_notas", { jugador: "Villano" })).toEqual([]);
    await a.close();
    await b.close();
  });

  it("shows the back end's refusal of a note and keeps the text", async () => {
    const p = await programa.contexto.newPage();
    await p.goto(`${programa.origen}/index.html?ventana=notas&jugador=${"x".repeat(101)}&etiqueta=notas-x`);
    await caja(p).fill("nota");
    await p.getByRole("button", { name: "Añadir nota" }).click();
    await p.getByRole("alert").filter({ hasText: /^No se ha podido guardar: .*nota no valida$/ }).waitFor();
    expect(await caja(p).inputValue()).toBe("nota");
    await p.close();
  });
});

describe("the main window", () => {
  const kSinApp = "Talvex Cuaderno no está instalado en este equipo: se ha copiado para pegarlo en una nota.";

  it("edits the quick notes in the settings tab Jugadores", async () => {
    const p = await programa.abrir("main");
    await p.getByRole("navigation", { name: "Secciones" }).getByRole("button", { name: "Configuración", exact: true }).click();
    await p.getByRole("tab", { name: "Jugadores" }).click();
    const bloque = p.getByRole("region", { name: "Notas rápidas" });
    await bloque.waitFor();
    const guardadas = () => JSON.parse(programa.almacenado("talvex-tracker.notas-rapidas.v1") ?? "[]") as string[];
    // Without a stored list the window writes the built-ins at once.
    await esperar(() => guardadas().length >= 8, "the stored quick notes");
    const inicial = guardadas();
    expect(await bloque.getByRole("textbox", { name: "Texto de la nota rápida 1" }).inputValue()).toBe(inicial[0]);
    await bloque.getByText(`${inicial.length} de 50`).waitFor();
    expect(await bloque.getByRole("button", { name: `Subir «${inicial[0]}»` }).isDisabled()).toBe(true);
    expect(await bloque.getByRole("button", { name: `Bajar «${inicial.at(-1)}»` }).isDisabled()).toBe(true);

    const primera = bloque.getByRole("textbox", { name: "Texto de la nota rápida 1" });
    await primera.fill(inicial[1]);
    await primera.press("Enter");
    await bloque.getByRole("alert").filter({ hasText: "Ya hay una nota rápida con ese texto." }).waitFor();
    expect(await primera.inputValue()).toBe(inicial[0]);
    await primera.fill("   ");
    await primera.press("Enter");
    await bloque.getByRole("alert").filter({ hasText: "La nota rápida no puede quedar vacía." }).waitFor();
    expect(await primera.inputValue()).toBe(inicial[0]);

    await primera.fill("Se tiltea pronto");
    await primera.press("Enter");
    await esperar(() => guardadas()[0] === "Se tiltea pronto", "the changed quick note");
    await bloque.getByRole("button", { name: `Bajar «Se tiltea pronto»` }).click();
    await esperar(() => guardadas()[1] === "Se tiltea pronto" && guardadas()[0] === inicial[1], "the moved quick note");
    // Removing one takes two clicks, and moving the pointer away in between disarms the button.
    const quitar = bloque.getByRole("button", { name: `Quitar la nota rápida «${inicial[1]}»` });
    await quitar.click();
    await bloque.getByRole("button", { name: `¿Borrar? «${inicial[1]}»` }).waitFor();
    await primera.hover();
    await quitar.click();
    await bloque.getByRole("button", { name: `¿Borrar? «${inicial[1]}»` }).click();
    await esperar(() => !guardadas().includes(inicial[1]), "the removed quick note");

    const nueva = bloque.getByRole("textbox", { name: "Nota rápida nueva…" });
    await nueva.fill(inicial[2]);
    await nueva.press("Enter");
    await bloque.getByRole("alert").filter({ hasText: "Ya hay una nota rápida con ese texto." }).waitFor();
    await nueva.fill("  Va all-in con proyectos  ");
    await nueva.press("Enter");
    await esperar(() => guardadas().at(-1) === "Va all-in con proyectos", "the created quick note");
    expect(await nueva.inputValue()).toBe("");
    expect(await bloque.getByRole("button", { name: "Crear" }).isDisabled()).toBe(true);
    await bloque.getByText(`${inicial.length} de 50`).waitFor();
    expect(guardadas()).toEqual(["Se tiltea pronto", ...inicial.slice(2), "Va all-in con proyectos"]);
    await p.close();
  });

  it("hands the session note and a rival's note to the notes application, copying them when it is absent", async () => {
    await programa.contexto.grantPermissions(["clipboard-read", "clipboard-write"], { origin: programa.origen });
    const p = await programa.abrir("main");
    await p.getByRole("navigation", { name: "Secciones" }).getByRole("button", { name: "Estadísticas", exact: true }).click();
    const boton = p.getByRole("button", { name: "→ Cuaderno" });
    await boton.click();
    const aviso = p.getByRole("status").filter({ hasText: kSinApp });
    await aviso.waitFor();
    expect(await boton.getAttribute("title")).toMatch(/^Manda a Talvex Cuaderno una nota de esta sesión/);
    const sesion = await p.evaluate(() => navigator.clipboard.readText());
    expect(sesion).toMatch(/^# Sesión \d{4}-\d{2}-\d{2}( – \d{4}-\d{2}-\d{2})?\n/);
    expect(sesion).toContain("\n## Por posición\n");
    expect(sesion).toContain("\n## Manos marcadas\n\nNinguna mano marcada con este filtro.\n");
    expect(sesion).toMatch(/\[Abrir este informe en Talvex Tracker\]\(talvex-tracker:\/\/filtro\/[A-Za-z0-9_-]+\)\n$/);
    // The notice goes by itself after a few seconds.
    await aviso.waitFor({ state: "detached" });

    await p.getByRole("combobox", { name: "Jugador" }).selectOption({ label: "Otro jugador…" });
    await p.getByRole("combobox", { name: "Nick del jugador" }).fill("Villano");
    await expect.poll(() => boton.getAttribute("title")).toMatch(/una nota de este jugador/);
    await boton.click();
    await expect
      .poll(() => p.evaluate(() => navigator.clipboard.readText()))
      .toMatch(/^## Datos de Talvex Tracker · .*\n[^]*\| VPIP \|[^]*\n### Notas\n\n-\s*$/);
    await aviso.waitFor();
    await p.close();
  });
});
