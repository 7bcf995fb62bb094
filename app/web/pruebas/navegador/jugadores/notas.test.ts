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
  programa = await iniciarPrograma(navegador, (datos) => {
    const carpeta = join(datos, "historiales");
    mkdirSync(carpeta);
    copyFileSync(join(__dirname, "datos", "manos_pokerstars.txt"), join(carpeta, "manos.txt"));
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
    await expect.poll(() => caja(a).inputValue(), { timeout: 15_000 }).toContain("SB Tc9c · Preflop: C 2bb · Flop Qs7d2c: X, C 3bb");
    expect(await caja(a).inputValue()).toMatch(/ · -5\.5bb$/);
    await a.getByText("Con enlace a esta mano").waitFor();
    expect(await a.title()).toBe("Notas de Villano · Talvex Tracker");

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
    await expect.poll(() => a.getByText("Con enlace a esta mano").count(), { timeout: 15_000 }).toBe(0);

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
    await expect.poll(() => caja(a).inputValue(), { timeout: 15_000 }).toMatch(/^ {2}Farolea con proyectos {2}\n.*SB Tc9c · Preflop/);
    await a.getByText("Con enlace a esta mano").waitFor();

    await b.getByRole("button", { name: "Borrar" }).click();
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
