import { join } from "node:path";

import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import {
  abrirNavegador,
  cargarArranque,
  fijarEspanolAlCargar,
  iniciarPrograma,
  invocar,
  type Programa,
  registrar,
} from "../programa";

// Two PokerStars cash hands of Heroe, Villano and Otro; then two more hands to import while every window is open.
const kManos = join(import.meta.dirname, "../manos/datos_detalle");
const kOtrasManos = join(import.meta.dirname, "../manos/datos");
const kManoA = "pokerstars:260000000001";
const kManoB = "pokerstars:260000000002";

let navegador: Browser;
let programa: Programa;
let principal: Page;

beforeAll(async () => {
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador);
  await fijarEspanolAlCargar(programa.contexto);
  principal = await programa.abrir("main");
  await cargarArranque(principal);
  expect(((await invocar(principal, "importar_carpeta", { ruta: kManos })) as { nuevas: number }).nuevas).toBe(2);
  await principal.reload();
  await principal.getByText("2 manos en la base").waitFor();
  await cargarArranque(principal);
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
});

function hex(texto: string): string {
  return Buffer.from(texto).toString("hex");
}

// Each window: the command that opens it, its label, and what it shows once its data came.
interface Ventana {
  comando: string;
  args: Record<string, unknown>;
  etiqueta: string;
  muestra: (pagina: Page) => Promise<void>;
}

const notas = (jugador: string): Ventana => ({
  comando: "abrir_notas_jugador",
  args: { jugador, mano: null },
  etiqueta: "notas-" + hex(jugador),
  muestra: async (p) => {
    await p.getByText("Aún no hay notas de este jugador.").waitFor();
    expect(await p.title()).toContain(jugador);
  },
});

const deMano = (tipo: "detalle" | "replayer" | "nota", handKey: string, jugador: string): Ventana => ({
  comando: "abrir_ventana_mano",
  args: { tipo, handKey, sujeto: "Heroe" },
  etiqueta: `${tipo}-${handKey.replace(":", "-")}`,
  muestra: async (p) => {
    // The detail is headed by the hand's table.
    const titulo = { detalle: "Prueba", replayer: "Replayer", nota: "Nota de la mano" }[tipo];
    await p.getByRole("heading", { name: titulo }).first().waitFor();
    if (tipo !== "nota") await p.getByText(jugador, { exact: true }).first().waitFor();
  },
});

const kVentanas: Ventana[] = [
  {
    comando: "abrir_opciones_hud",
    args: {},
    etiqueta: "opciones-hud",
    muestra: (p) => p.getByRole("heading", { name: "Opciones del HUD" }).waitFor(),
  },
  {
    comando: "abrir_editor_hud",
    args: { id: "principal" },
    etiqueta: "editor-hud",
    muestra: (p) => p.getByRole("heading", { name: "Editor de HUD" }).waitFor(),
  },
  notas("Heroe"),
  notas("Villano"),
  notas("Otro"),
  deMano("detalle", kManoA, "Villano"),
  deMano("replayer", kManoA, "Villano"),
  deMano("nota", kManoA, "Villano"),
  deMano("detalle", kManoB, "Heroe"),
  deMano("replayer", kManoB, "Heroe"),
  deMano("nota", kManoB, "Heroe"),
];

type ConFases = { fases: string[] };

describe("twelve windows at once", () => {
  it("each loads, shows its data and hears the import that follows", async () => {
    // Opened one after another as a player does, each shown before the next, and every one kept open: a
    // page whose stream took one of the six connections would leave the seventh without any.
    const otras: { pagina: Page; registro: string[] }[] = [];
    for (const ventana of kVentanas) {
      expect(await invocar(principal, ventana.comando, ventana.args), ventana.etiqueta).toBeNull();
      const pagina = await programa.abrirVentana(ventana.etiqueta);
      const registro = registrar(pagina);
      await ventana.muestra(pagina).catch((error: unknown) => {
        throw new Error(`${ventana.etiqueta}: ${String(error)}\n${registro.join("\n")}`);
      });
      otras.push({ pagina, registro });
    }
    const abiertas = [{ pagina: principal, registro: registrar(principal) }, ...otras];
    expect(abiertas).toHaveLength(12);

    // Every page hears the import's progress through its own stream.
    for (const { pagina } of abiertas) {
      await cargarArranque(pagina);
      await pagina.evaluate(async () => {
        const w = window as unknown as ConFases & { arranque: typeof import("../../../src/index") };
        w.fases = [];
        await w.arranque.escuchar<{ fase: string }>("importacion-progreso", (e) => w.fases.push(e.payload.fase));
      });
    }
    const importadas = (await invocar(principal, "importar_carpeta", { ruta: kOtrasManos })) as { nuevas: number };
    expect(importadas.nuevas).toBe(2);
    for (const { pagina, registro } of abiertas) {
      await expect
        .poll(() => pagina.evaluate(() => (window as unknown as ConFases).fases), { message: registro.join("\n") })
        .toContain("guardado");
    }
    for (const { pagina } of otras) await pagina.close();
  });
});
