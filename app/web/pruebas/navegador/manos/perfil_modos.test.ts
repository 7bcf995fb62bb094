import { mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import {
  abrirNavegador,
  cargarArranque,
  fijarEspanolAlCargar,
  guardarArtefacto,
  historialGenerado,
  importarConBoton,
  iniciarPrograma,
  invocar,
  type Programa,
} from "../programa";

// Generated PokerStars hands of both modes: the hero plays cash and tournaments.
let carpeta: string;
let importar: string;
let navegador: Browser;
let programa: Programa;
let principal: Page;

beforeAll(async () => {
  carpeta = mkdtempSync(join(tmpdir(), "talvex-perfil-modos-"));
  importar = historialGenerado(carpeta, 60, 7, /-pokerstars(-torneo)?\.txt$/);
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador, { elegir: importar });
  await fijarEspanolAlCargar(programa.contexto);
  principal = await programa.abrir("main");
  await importarConBoton(principal);
  await cargarArranque(principal);
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
  if (carpeta) rmSync(carpeta, { recursive: true, force: true });
});

describe("a player's figures over both game modes", () => {
  it("counts in the profile dialog the hands of every mode that the hand detail counts beside it", async () => {
    const archivos = readdirSync(importar);
    expect(archivos.some((a) => a.endsWith("-torneo.txt"))).toBe(true);
    // A cash hand of the generated hero.
    const cash = readFileSync(join(importar, archivos.find((a) => a.endsWith("-pokerstars.txt")) as string), "utf8");
    const numero = /PokerStars Hand #(\d+)/.exec(cash)?.[1] as string;
    const heroe = /Dealt to (\S+)/.exec(cash)?.[1] as string;
    await invocar(principal, "abrir_ventana_mano", { tipo: "detalle", handKey: `pokerstars:${numero}`, sujeto: null });
    const ventana = await programa.abrirVentana(`detalle-pokerstars-${numero}`);
    const fila = ventana.locator(".jugadores-detalle tbody tr").filter({ has: ventana.getByRole("button", { name: heroe, exact: true }) });
    await fila.waitFor();
    const manosDetalle = (await fila.locator("td").nth(3).textContent()) ?? "";

    await fila.getByRole("button", { name: heroe, exact: true }).click();
    const dialogo = ventana.getByRole("dialog", { name: `Perfil de \u2068${heroe}\u2069` });
    await dialogo.getByText("Con todas sus manos de la base, de cash y de torneos, sin los filtros de la app.").waitFor();
    const manos = dialogo.locator(".cifra").filter({ has: ventana.getByText("Manos", { exact: true }) }).locator("dd");
    await manos.waitFor();
    expect(await manos.textContent()).toBe(manosDetalle);
    guardarArtefacto("manos/perfil_modos.png", await ventana.screenshot());
    // The statistic's detail opened from the profile covers the same hands.
    await dialogo.getByRole("row", { name: /^VPIP/ }).getByRole("button").first().click();
    const detalle = ventana.getByRole("dialog", { name: "VPIP", exact: true });
    await detalle.getByText(new RegExp(`/${manosDetalle}$`)).waitFor();
    guardarArtefacto("manos/perfil_modos_detalle.png", await ventana.screenshot());
  });
});
