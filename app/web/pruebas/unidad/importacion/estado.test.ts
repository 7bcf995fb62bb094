import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { crearImportacion, kDuracionResumenMs } from "../../../src/importacion/estado";
import type { Escuchar } from "../../../src/importacion/progreso";
import type { Manejador } from "../../../src/nucleo/puente";

// The stores a test made, stopped as its window would be when it ends.
const creadas: { detener(): void }[] = [];
afterEach(() => {
  for (const c of creadas.splice(0)) c.detener();
});

// A bridge whose events the test sends, and an import command the test answers.
function banco() {
  const oyentes = new Map<string, Set<Manejador<unknown>>>();
  const escuchar: Escuchar = async <T>(evento: string, manejador: Manejador<T>) => {
    const h = manejador as Manejador<unknown>;
    if (!oyentes.has(evento)) oyentes.set(evento, new Set());
    oyentes.get(evento)!.add(h);
    return () => void oyentes.get(evento)!.delete(h);
  };
  const emitir = async (evento: string, payload: unknown) => {
    await new Promise((r) => setTimeout(r, 0));
    for (const h of oyentes.get(evento) ?? []) h({ event: evento, id: 0, payload });
  };
  let responder: { ok: (v: unknown) => void; mal: (e: unknown) => void } | null = null;
  const pedidas: string[] = [];
  let eleccion: string | null = "/historiales";
  const error = { texto: "" };
  // The reports the back end keeps, of the last folder import and of the last automatic one.
  const informes: { carpeta: unknown; auto: unknown } = { carpeta: null, auto: null };
  const importacion = crearImportacion({
    escuchar,
    mostrarError: (texto) => (error.texto = texto),
    elegirCarpeta: async () => eleccion,
    informeImportacion: async (automatica) => {
      const informe = automatica ? informes.auto : informes.carpeta;
      if (informe instanceof Error) throw informe;
      return informe;
    },
    importarCarpeta: (ruta) => {
      pedidas.push(ruta);
      return new Promise((ok, mal) => (responder = { ok, mal }));
    },
  });
  creadas.push(importacion);
  let cambios = 0;
  importacion.alCambiarBase(() => cambios++);
  return {
    importacion,
    informes,
    error,
    emitir,
    pedidas,
    elegir: (ruta: string | null) => (eleccion = ruta),
    responder: () => responder!,
    cambios: () => cambios,
    oyentes: (evento: string) => oyentes.get(evento)?.size ?? 0,
  };
}

const resumen = (campos: Record<string, unknown>) => ({
  archivos: 1,
  manosLeidas: 0,
  nuevas: 0,
  repetidas: 0,
  errores: 0,
  primerosErrores: [],
  torneosNuevos: 0,
  ...campos,
});

const pausa = () => new Promise((r) => setTimeout(r, 0));

describe("the folder import", () => {
  it("follows the progress while it runs, then keeps the summary and asks for a reload", async () => {
    const b = banco();
    const hecho = b.importacion.importarCarpeta();
    await pausa();
    expect(b.pedidas).toEqual(["/historiales"]);
    expect(b.importacion.importando.value).toBe(true);
    await b.emitir("importacion-progreso", { fase: "lectura", hechos: 3, total: 9 });
    expect(b.importacion.progreso.value).toEqual({ fase: "lectura", hechos: 3, total: 9 });
    await b.emitir("importacion-progreso", { fase: "otra", hechos: 4, total: 9 });
    expect(b.importacion.progreso.value?.hechos).toBe(3);
    b.responder().ok(resumen({ archivos: 9, nuevas: 120 }));
    await hecho;
    expect(b.importacion.importando.value).toBe(false);
    expect(b.importacion.progreso.value).toBeNull();
    expect(b.importacion.aviso.value?.resumen.nuevas).toBe(120);
    expect(b.cambios()).toBe(1);
    expect(b.oyentes("importacion-progreso")).toBe(0);
  });

  it("keeps a failure with its folder, beside the previous summary, until another import starts", async () => {
    const b = banco();
    let hecho = b.importacion.importarCarpeta();
    await pausa();
    b.responder().ok(resumen({ nuevas: 5 }));
    await hecho;
    b.elegir("/otra");
    hecho = b.importacion.importarCarpeta();
    await pausa();
    b.responder().mal("no se puede leer la carpeta: permiso denegado");
    await hecho;
    expect(b.importacion.fallo.value).toEqual({ ruta: "/otra", detalle: "no se puede leer la carpeta: permiso denegado" });
    expect(b.error.texto).toBe("");
    expect(b.importacion.aviso.value?.resumen.nuevas).toBe(5);
    expect(b.importacion.importando.value).toBe(false);
    expect(b.cambios()).toBe(1);

    // A cancelled picker starts nothing: the failure stays.
    b.elegir(null);
    await b.importacion.importarCarpeta();
    expect(b.importacion.fallo.value?.ruta).toBe("/otra");
    b.elegir("/historiales");
    hecho = b.importacion.importarCarpeta();
    await pausa();
    expect(b.importacion.fallo.value).toBeNull();
    b.responder().ok(resumen({ nuevas: 0 }));
    await hecho;

    b.importacion.fallo.value = { ruta: "/x", detalle: "la carpeta no existe" };
    b.importacion.cerrarFallo();
    expect(b.importacion.fallo.value).toBeNull();
  });

  it("does nothing when the picker is cancelled", async () => {
    const b = banco();
    b.elegir(null);
    await b.importacion.importarCarpeta();
    expect(b.pedidas).toEqual([]);
    expect(b.importacion.importando.value).toBe(false);
  });
});

const informe = (campos: Record<string, unknown>) => ({
  archivos: 1,
  nuevas: 0,
  repetidas: 0,
  torneosNuevos: 0,
  otrosJuegos: 0,
  otrasSalas: 0,
  fallidas: 0,
  resumenesFallidos: 0,
  jugadoresOmitidos: 0,
  resumenesConOmitidos: 0,
  ilegibles: 0,
  sinTerminar: 0,
  noJugadas: 0,
  fallos: [],
  fallosOmitidos: 0,
  ...campos,
});

describe("the notice of an import's end", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  // The summary counts every text the readers gave; the report tells the player's losses from the rest.
  it.each([
    { caso: "hands lost", carga: informe({ otrosJuegos: 358, fallidas: 10 }), errores: 368, seQueda: true },
    { caso: "a file that cannot be read", carga: informe({ ilegibles: 1 }), errores: 1, seQueda: true },
    { caso: "only other games and rooms", carga: informe({ otrosJuegos: 358, otrasSalas: 2 }), errores: 360, seQueda: false },
    { caso: "only games left unfinished", carga: informe({ sinTerminar: 4 }), errores: 0, seQueda: false },
    { caso: "a report that cannot be read, with errors", carga: new Error("no disponible"), errores: 3, seQueda: true },
    { caso: "a report that cannot be read, without errors", carga: null, errores: 0, seQueda: false },
  ])("after $caso, stays until closed: $seQueda", async ({ carga, errores, seQueda }) => {
    const b = banco();
    b.informes.carpeta = carga;
    const hecho = b.importacion.importarCarpeta();
    await vi.advanceTimersByTimeAsync(0);
    b.responder().ok(resumen({ nuevas: 7, errores }));
    await hecho;
    const aviso = b.importacion.aviso.value;
    expect(aviso?.resumen.nuevas).toBe(7);
    expect(aviso?.informe).toEqual(carga instanceof Error || carga === null ? null : carga);
    vi.advanceTimersByTime(10 * kDuracionResumenMs);
    expect(b.importacion.aviso.value !== null).toBe(seQueda);
  });

  it("keeps to one line once read: its details opened, or a while gone by; a newer notice is unread", async () => {
    const b = banco();
    b.informes.carpeta = informe({ fallidas: 3 });
    const importar = async () => {
      const hecho = b.importacion.importarCarpeta();
      await vi.advanceTimersByTimeAsync(0);
      b.responder().ok(resumen({ errores: 3 }));
      await hecho;
    };
    await importar();
    expect(b.importacion.avisoLeido.value).toBe(false);
    vi.advanceTimersByTime(kDuracionResumenMs - 1);
    expect(b.importacion.avisoLeido.value).toBe(false);
    vi.advanceTimersByTime(1);
    expect(b.importacion.avisoLeido.value).toBe(true);
    expect(b.importacion.aviso.value).not.toBeNull();

    await importar();
    expect(b.importacion.avisoLeido.value).toBe(false);
    b.importacion.marcarAvisoLeido();
    expect(b.importacion.avisoLeido.value).toBe(true);
    await importar();
    expect(b.importacion.avisoLeido.value).toBe(false);
  });

  it("after an automatic import with errors, shows the automatic import's report", async () => {
    const b = banco();
    b.informes.carpeta = informe({ fallidas: 99 });
    b.informes.auto = informe({ otrosJuegos: 5, sinTerminar: 1 });
    b.importacion.seguirImportacionesAuto();
    const fin = b.emitir("importacion-auto-fin", { hora: 1, resumen: resumen({ errores: 6 }) });
    await vi.advanceTimersByTimeAsync(0);
    await fin;
    await vi.advanceTimersByTimeAsync(0);
    expect(b.importacion.aviso.value?.informe).toEqual(informe({ otrosJuegos: 5, sinTerminar: 1 }));
    vi.advanceTimersByTime(kDuracionResumenMs);
    expect(b.importacion.aviso.value).toBeNull();
  });
});

describe("automatic imports", () => {
  it("shows the progress of an automatic import and stops at its end", async () => {
    const b = banco();
    b.importacion.seguirImportacionesAuto();
    await b.emitir("importacion-auto-inicio", 4);
    expect(b.importacion.importando.value).toBe(true);
    await b.emitir("importacion-progreso", { fase: "guardado", hechos: 10, total: 20 });
    expect(b.importacion.progreso.value?.fase).toBe("guardado");
    await b.emitir("importacion-auto-fin", { hora: 1, resumen: resumen({ nuevas: 0 }) });
    expect(b.importacion.importando.value).toBe(false);
    expect(b.importacion.aviso.value).toBeNull();
    expect(b.cambios()).toBe(0);
  });

  it("never ends the display of a manual import running meanwhile", async () => {
    const b = banco();
    b.importacion.seguirImportacionesAuto();
    await b.emitir("importacion-auto-inicio", 2);
    const hecho = b.importacion.importarCarpeta();
    await pausa();
    await b.emitir("importacion-auto-fin", { hora: 1, resumen: resumen({ nuevas: 3, errores: 1, primerosErrores: ["x"] }) });
    await pausa();
    expect(b.importacion.importando.value).toBe(true);
    expect(b.oyentes("importacion-progreso")).toBe(1);
    expect(b.importacion.aviso.value?.resumen.errores).toBe(1);
    expect(b.cambios()).toBe(1);
    await b.emitir("importacion-progreso", { fase: "lectura", hechos: 1, total: 2 });
    expect(b.importacion.progreso.value?.hechos).toBe(1);
    b.responder().ok(resumen({ nuevas: 8 }));
    await hecho;
    expect(b.importacion.importando.value).toBe(false);
  });

  it("only stops the progress when the automatic import ends with null", async () => {
    const b = banco();
    b.importacion.seguirImportacionesAuto();
    await b.emitir("importacion-auto-inicio", 1);
    await b.emitir("importacion-auto-fin", null);
    expect(b.importacion.importando.value).toBe(false);
    expect(b.importacion.aviso.value).toBeNull();
    expect(b.cambios()).toBe(0);
  });

  it("reloads after tournaments alone", async () => {
    const b = banco();
    b.importacion.seguirImportacionesAuto();
    await b.emitir("importacion-auto-fin", { hora: 1, resumen: resumen({ torneosNuevos: 2 }) });
    expect(b.cambios()).toBe(1);
  });
});

describe("a folder import another page asked for", () => {
  it.each([
    { caso: "new hands", carga: resumen({ nuevas: 5 }), cambios: 1 },
    { caso: "new tournaments alone", carga: resumen({ torneosNuevos: 1 }), cambios: 1 },
    { caso: "nothing new", carga: resumen({ repetidas: 5 }), cambios: 0 },
    { caso: "an unreadable payload", carga: "x", cambios: 0 },
  ])("reloads the base at its end after $caso", async ({ carga, cambios }) => {
    const b = banco();
    b.importacion.seguirImportacionesAuto();
    await b.emitir("importacion-carpeta-fin", carga);
    expect(b.cambios()).toBe(cambios);
    expect(b.importacion.importando.value).toBe(false);
    expect(b.importacion.aviso.value).toBeNull();
  });

  it("leaves this page's own import to its answer, and stops hearing when the page lets go", async () => {
    const b = banco();
    const dejar = b.importacion.seguirImportacionesAuto();
    const hecho = b.importacion.importarCarpeta();
    await pausa();
    await b.emitir("importacion-carpeta-fin", resumen({ nuevas: 3 }));
    expect(b.cambios()).toBe(0);
    b.responder().ok(resumen({ nuevas: 3 }));
    await hecho;
    expect(b.cambios()).toBe(1);
    dejar();
    await pausa();
    expect(b.oyentes("importacion-carpeta-fin")).toBe(0);
  });
});

describe("the summary line leaves by itself", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  const importar = async (b: ReturnType<typeof banco>, r: ReturnType<typeof resumen>) => {
    const hecho = b.importacion.importarCarpeta();
    await vi.advanceTimersByTimeAsync(0);
    b.responder().ok(r);
    await hecho;
  };

  it("a while after a clean import, a whole while after the user lets it go", async () => {
    const b = banco();
    await importar(b, resumen({ nuevas: 5 }));
    vi.advanceTimersByTime(kDuracionResumenMs - 1);
    expect(b.importacion.aviso.value?.resumen.nuevas).toBe(5);
    b.importacion.sostenerAviso(true);
    vi.advanceTimersByTime(3 * kDuracionResumenMs);
    expect(b.importacion.aviso.value?.resumen.nuevas).toBe(5);
    b.importacion.sostenerAviso(false);
    vi.advanceTimersByTime(kDuracionResumenMs - 1);
    expect(b.importacion.aviso.value).not.toBeNull();
    vi.advanceTimersByTime(1);
    expect(b.importacion.aviso.value).toBeNull();
  });

  it("a newer summary gets its whole while; one with errors stays until closed", async () => {
    const b = banco();
    await importar(b, resumen({ nuevas: 5 }));
    vi.advanceTimersByTime(kDuracionResumenMs / 2);
    await importar(b, resumen({ nuevas: 6 }));
    vi.advanceTimersByTime(kDuracionResumenMs - 1);
    expect(b.importacion.aviso.value?.resumen.nuevas).toBe(6);
    vi.advanceTimersByTime(1);
    expect(b.importacion.aviso.value).toBeNull();

    b.importacion.seguirImportacionesAuto();
    const fin = b.emitir("importacion-auto-fin", { hora: 1, resumen: resumen({ errores: 2, primerosErrores: ["a", "b"] }) });
    await vi.advanceTimersByTimeAsync(0);
    await fin;
    vi.advanceTimersByTime(10 * kDuracionResumenMs);
    expect(b.importacion.aviso.value?.resumen.errores).toBe(2);
    b.importacion.cerrarAviso();
    expect(b.importacion.aviso.value).toBeNull();
  });
});
