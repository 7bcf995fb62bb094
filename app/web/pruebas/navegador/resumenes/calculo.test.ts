// @vitest-environment happy-dom
// The summaries' computation against the real program: the page model runs here and reaches the back end
// through the page's own bridge; the program's events come back through the page. Over a generated history,
// exclusive tabs share one tab report whose rows the back end labels by tab index (and "?" for the hands of no
// tab), a cached tab asks nothing, and an import that saves hands makes the same tab ask again.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";

import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";

import { abrirNavegador, cargarArranque, iniciarPrograma, type Programa } from "../programa";

type Arranque = { arranque: typeof import("../../../src/index") };

const puente = vi.hoisted(() => ({
  pagina: null as Page | null,
  pedidas: [] as { comando: string; args: Record<string, unknown> }[],
  oyentes: new Map<string, ((e: { payload: unknown }) => void)[]>(),
}));

vi.mock("../../../src/nucleo/puente", async (original) => ({
  ...(await original<object>()),
  invocar: (comando: string, args: Record<string, unknown> = {}) => {
    puente.pedidas.push({ comando, args });
    return (puente.pagina as Page).evaluate(
      ([c, a]) => (window as unknown as Arranque).arranque.invocar(c, a),
      [comando, args] as [string, Record<string, unknown>],
    );
  },
  escuchar: async (evento: string, manejador: (e: { payload: unknown }) => void) => {
    puente.oyentes.set(evento, [...(puente.oyentes.get(evento) ?? []), manejador]);
    return () => {};
  },
}));

const { crearCalculo } = await import("../../../src/resumenes/calculo");
const { escucharProgreso } = await import("../../../src/importacion/progreso");
const { leerPagina, leerVista } = await import("../../../src/resumenes/modelo");
const { aplicarVista } = await import("../../../src/resumenes/plan");
const { filtroPorDefecto } = await import("../../../src/filtros/filtro");
const { api } = await import("../../../src/nucleo/api");
const { consultas } = await import("../../../src/filtros/consultas");
type PaginaResumen = import("../../../src/resumenes/modelo").PaginaResumen;
type EntradaEstadistica = import("../../../src/estadisticas/informe").EntradaEstadistica;
type FilaInforme = import("../../../src/estadisticas/informe").FilaInforme;

let navegador: Browser;
let programa: Programa;
const corpus: string[] = [];
const herramienta = process.env.TALVEX_DEV ?? join(dirname(process.env.TALVEX_TRACKER ?? ""), "../../tools/talvex-dev");

function generar(manos: number, semilla: number): string {
  const carpeta = mkdtempSync(join(tmpdir(), "talvex-resumenes-"));
  corpus.push(carpeta);
  execFileSync(herramienta, ["generar", "--manos", String(manos), "--semilla", String(semilla), carpeta]);
  return carpeta;
}

beforeAll(async () => {
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador);
  const pagina = await programa.abrir("main");
  await cargarArranque(pagina);
  await pagina.exposeFunction("avisoPrograma", (evento: string, payload: unknown) => {
    for (const oyente of puente.oyentes.get(evento) ?? []) oyente({ payload });
  });
  await pagina.evaluate(() =>
    (window as unknown as Arranque).arranque.escuchar("importacion-progreso", (e) =>
      (window as unknown as { avisoPrograma(ev: string, p: unknown): void }).avisoPrograma("importacion-progreso", e.payload),
    ),
  );
  puente.pagina = pagina;
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
  for (const carpeta of corpus) rmSync(carpeta, { recursive: true, force: true });
});

describe("tabs computed against the program", () => {
  it("groups exclusive tabs, keeps their results and asks again after an import saves hands", async () => {
    await api.importarCarpeta(generar(250, 71));
    const cuentas = (await api.buscarCuentas("", true, 5)) as { jugador: string; manos: number }[];
    const heroe = cuentas.sort((a, b) => b.manos - a.manos)[0].jugador;
    const base = (await api.estadoBase()) as { manosCash: number; manosTorneo: number };
    const modo = base.manosCash >= base.manosTorneo ? "cash" : "torneo";
    const catalogo = (await api.estadisticas()) as EntradaEstadistica[];
    const calculo = crearCalculo({ reloj: Date.now, modo: () => modo, propias: () => [] });
    let guardados = 0;
    escucharProgreso((p) => {
      if (p.fase === "guardado") {
        guardados++;
        calculo.limpiar();
      }
    });

    const f = filtroPorDefecto(heroe);
    const vistas = [
      leerVista({ id: "btn", nombre: "Solo BTN", posiciones: ["BTN"] }),
      leerVista({ id: "bb", nombre: "Solo BB", posiciones: ["BB"] }),
      leerVista({ id: "btnco", nombre: "BTN y CO", posiciones: ["BTN", "CO"] }),
    ].filter((v) => v !== null);
    const pagina = leerPagina({ id: "p", filas: [[{ tipo: "stat", codigo: "vpip" }, { tipo: "stat", codigo: "manos" }]], vistas }) as PaginaResumen;
    const tabsPedidas = () => puente.pedidas.filter((p) => p.comando === "informe_vistas").map((p) => (p.args.vistas as unknown[]).length);

    puente.pedidas.length = 0;
    const btn = await calculo.calcularVistas(f, pagina, pagina.vistas, catalogo, 0)[0];
    expect(tabsPedidas()).toEqual([2]);
    const bb = await calculo.calcularVistas(f, pagina, pagina.vistas, catalogo, 1)[1];
    expect(tabsPedidas()).toEqual([2]);
    const btnco = await calculo.calcularVistas(f, pagina, pagina.vistas, catalogo, 2)[2];
    expect(tabsPedidas()).toEqual([2, 1]);

    // Each tab's numbers are those of the page filter with the tab applied, asked alone.
    const solo = async (i: number) => {
      const filas = (await consultas.informe(aplicarVista(f, pagina.vistas[i]), "total", modo)) as FilaInforme[];
      return filas[filas.length - 1];
    };
    const [sBtn, sBb, sBtnco] = await Promise.all([solo(0), solo(1), solo(2)]);
    expect([btn, bb, btnco].map((d) => d?.valores.get("manos")?.valor)).toEqual([sBtn.manos, sBb.manos, sBtnco.manos]);
    const vpip = catalogo.findIndex((e) => e.codigo === "vpip");
    expect(btn?.valores.get("vpip")?.valor).toBeCloseTo(sBtn.estadisticas[vpip].porcentaje as number, 9);
    expect(sBtn.manos + sBb.manos).toBeLessThan(base.manosCash + base.manosTorneo);

    await api.importarCarpeta(generar(40, 72));
    await expect.poll(() => guardados).toBeGreaterThan(0);
    puente.pedidas.length = 0;
    await calculo.calcularVistas(f, pagina, pagina.vistas, catalogo, 2)[2];
    expect(tabsPedidas()).toEqual([1]);
  });
});
