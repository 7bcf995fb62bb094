// The main window's import state: the folder import the user starts and the automatic imports the back end
// runs by itself, shown one at a time with the progress of whichever is running.
import { type ReadonlySignal, signal } from "@preact/signals";

import { crearAvisoTemporal } from "../comun/aviso_temporal";
import { textoError } from "../comun/texto_error";
import { api } from "../nucleo/api";
import { abrirDialogo } from "../nucleo/nativo";
import { escuchar as escucharPuente, type Quitar } from "../nucleo/puente";
import { traducir } from "../textos";
import {
  type Escuchar,
  escucharFinCarpeta,
  escucharImportacionAuto,
  escucharProgreso,
  type FalloImportacion,
  type InformeImportacion,
  leerInforme,
  leerResumen,
  type ProgresoImportacion,
  type ResumenImportacion,
  type UltimaImportacion,
} from "./progreso";
import { informeConPerdidas } from "./rotulos";

export interface DependenciasImportacion {
  importarCarpeta(ruta: string): Promise<unknown>;
  // The whole report of the last folder import, or of the last automatic one.
  informeImportacion(automatica: boolean): Promise<unknown>;
  // The chosen folder, or null when the picker was cancelled.
  elegirCarpeta(titulo: string): Promise<string | null>;
  escuchar: Escuchar;
  // The main window's error line: the picker's failure, cleared when an import starts.
  mostrarError(texto: string): void;
}

// A notice without losses leaves after this while; one with losses stays until closed, as they want reading, but
// after this while (or once its details were opened) it keeps to one line.
export const kDuracionResumenMs = 20_000;

// The notice of an import's end: its summary, and its whole report when it could be read.
export interface AvisoImportacion {
  resumen: ResumenImportacion;
  informe: InformeImportacion | null;
}

export const kDependenciasReales: Omit<DependenciasImportacion, "mostrarError"> = {
  importarCarpeta: (ruta) => api.importarCarpeta(ruta),
  informeImportacion: (automatica) => api.informeImportacion(automatica),
  elegirCarpeta: (titulo) => abrirDialogo({ directory: true, title: titulo }),
  escuchar: escucharPuente,
};

type Origen = "manual" | "auto";

export function crearImportacion(dependencias: DependenciasImportacion) {
  const importando = signal(false);
  const progreso = signal<ProgresoImportacion | null>(null);
  const aviso = crearAvisoTemporal<AvisoImportacion>(kDuracionResumenMs);
  const avisoLeido = signal(false);
  let relojLeido: ReturnType<typeof setTimeout> | undefined;
  const marcarAvisoLeido = () => {
    clearTimeout(relojLeido);
    avisoLeido.value = true;
  };
  // Shown until closed or until the user starts another import.
  const fallo = signal<FalloImportacion | null>(null);
  // The report is asked for once the summary is in; without it the summary shows alone.
  const mostrarAviso = async (resumen: ResumenImportacion, automatica: boolean) => {
    const informe = leerInforme(await dependencias.informeImportacion(automatica).catch(() => null));
    aviso.mostrar({ resumen, informe }, informe ? informeConPerdidas(informe) : resumen.errores > 0);
    avisoLeido.value = false;
    clearTimeout(relojLeido);
    relojLeido = setTimeout(marcarAvisoLeido, kDuracionResumenMs);
  };
  const alCambiar = new Set<() => unknown>();
  let origen: Origen | null = null;
  let quitarProgreso: Quitar | null = null;
  let eligiendo = false;

  const mostrar = (quien: Origen) => {
    quitarProgreso?.();
    origen = quien;
    importando.value = true;
    progreso.value = null;
    quitarProgreso = escucharProgreso((p) => (progreso.value = p), dependencias.escuchar);
  };

  const dejarDeMostrar = () => {
    quitarProgreso?.();
    quitarProgreso = null;
    origen = null;
    importando.value = false;
    progreso.value = null;
  };

  const manualEnCurso = () => origen === "manual";

  // The display of an import ends once the reloads it asked for have answered, so an empty base does not
  // show its welcome screen in between.
  const avisarCambio = async () => {
    await Promise.allSettled([...alCambiar].map(async (oyente) => oyente()));
  };

  // The picker, then the import of the chosen folder. A manual import takes over the display of an
  // automatic one that was running; the back end runs them one after the other.
  const importarCarpeta = async () => {
    if (eligiendo || manualEnCurso()) return;
    eligiendo = true;
    let ruta: string | null;
    try {
      ruta = await dependencias.elegirCarpeta(traducir("importar.elegir"));
    } catch (e) {
      dependencias.mostrarError(String(e));
      return;
    } finally {
      eligiendo = false;
    }
    if (ruta === null || manualEnCurso()) return;
    dependencias.mostrarError("");
    fallo.value = null;
    mostrar("manual");
    try {
      const leido = leerResumen(await dependencias.importarCarpeta(ruta));
      if (leido) await mostrarAviso(leido, false);
      await avisarCambio();
    } catch (e) {
      fallo.value = { ruta, detalle: textoError(e) };
    } finally {
      dejarDeMostrar();
    }
  };

  const alEmpezarAuto = () => {
    if (origen === null) mostrar("auto");
  };

  // Only the display an automatic import started ends here; a manual one keeps its bar.
  const alTerminarAuto = async (ultima: UltimaImportacion | null) => {
    if (ultima && ultima.resumen.errores > 0) await mostrarAviso(ultima.resumen, true);
    if (ultima && ultima.resumen.nuevas + ultima.resumen.torneosNuevos > 0) {
      const mostrada = origen === "auto";
      if (mostrada) quitarProgreso?.();
      await avisarCambio();
      if (mostrada && origen === "auto") dejarDeMostrar();
      return;
    }
    if (origen === "auto") dejarDeMostrar();
  };

  // A folder import this page did not ask for (it was reloaded or opened while one ran) reloads the base
  // at its end; the page that asked reloads on its answer.
  const alTerminarCarpeta = async (leido: ResumenImportacion | null) => {
    if (manualEnCurso() || !leido || leido.nuevas + leido.torneosNuevos === 0) return;
    await avisarCambio();
  };

  return {
    importando,
    progreso,
    aviso: aviso.valor,
    cerrarAviso: aviso.cerrar,
    // The pointer or the focus on the notice, or its details open, keep it.
    sostenerAviso: aviso.sostener,
    avisoLeido: avisoLeido as ReadonlySignal<boolean>,
    marcarAvisoLeido,
    fallo,
    cerrarFallo: () => (fallo.value = null),
    importarCarpeta,
    // The window goes away: the notice's timers go with it.
    detener: () => {
      aviso.detener();
      clearTimeout(relojLeido);
    },
    // The main window follows the automatic imports while it is open, and the end of folder imports it
    // did not ask for.
    seguirImportacionesAuto: (): Quitar => {
      const dejarAuto = escucharImportacionAuto(alEmpezarAuto, (u) => void alTerminarAuto(u), dependencias.escuchar);
      const dejarCarpeta = escucharFinCarpeta((r) => void alTerminarCarpeta(r), dependencias.escuchar);
      return () => {
        dejarAuto();
        dejarCarpeta();
      };
    },
    // Called after an import that may have brought hands: the base state and the views need reloading.
    alCambiarBase(oyente: () => unknown): Quitar {
      alCambiar.add(oyente);
      return () => alCambiar.delete(oyente);
    },
  };
}

export type Importacion = ReturnType<typeof crearImportacion>;
