// The back end's import events and records as the pages read them. Payloads come from outside the page:
// each reader turns one into a record or into nothing, never throws.
import { escuchar as escucharPuente, type Manejador, type Quitar } from "../nucleo/puente";

export const kFases = ["lectura", "calculo", "guardado"] as const;
export type FaseImportacion = (typeof kFases)[number];

export interface ProgresoImportacion {
  fase: FaseImportacion;
  hechos: number;
  total: number;
}

export interface ResumenImportacion {
  archivos: number;
  manosLeidas: number;
  nuevas: number;
  repetidas: number;
  errores: number;
  primerosErrores: string[];
  torneosNuevos: number;
}

// The failures of one file in an import's report, each the hand (or line) and the reason.
export interface ArchivoConFallos {
  archivo: string;
  lineas: string[];
}

// The whole report of an import, beside its summary: each thing apart, and what it left out file by file (the
// first few thousand lines; `fallosOmitidos` counts the rest). `resumenesFallidos` are summaries refused whole;
// `jugadoresOmitidos` are finishers' lines left out of the `resumenesConOmitidos` summaries that were stored.
export interface InformeImportacion {
  archivos: number;
  nuevas: number;
  repetidas: number;
  torneosNuevos: number;
  otrosJuegos: number;
  otrasSalas: number;
  fallidas: number;
  resumenesFallidos: number;
  jugadoresOmitidos: number;
  resumenesConOmitidos: number;
  ilegibles: number;
  sinTerminar: number;
  noJugadas: number;
  fallos: ArchivoConFallos[];
  fallosOmitidos: number;
}

export interface UltimaImportacion {
  hora: number;
  resumen: ResumenImportacion;
}

// A folder import that failed: the folder chosen and the back end's text.
export interface FalloImportacion {
  ruta: string;
  detalle: string;
}

// Where each phase starts in the overall fraction and how much of it the phase covers.
const kTramos: Record<FaseImportacion, { inicio: number; parte: number }> = {
  lectura: { inicio: 0, parte: 0.6 },
  calculo: { inicio: 0.6, parte: 0.3 },
  guardado: { inicio: 0.9, parte: 0.1 },
};

function objeto(valor: unknown): Record<string, unknown> | null {
  return typeof valor === "object" && valor !== null && !Array.isArray(valor) ? (valor as Record<string, unknown>) : null;
}

function finito(valor: unknown): valor is number {
  return typeof valor === "number" && Number.isFinite(valor);
}

export function leerProgreso(valor: unknown): ProgresoImportacion | null {
  const o = objeto(valor);
  if (!o || !(kFases as readonly unknown[]).includes(o.fase) || !finito(o.hechos) || !finito(o.total)) return null;
  return { fase: o.fase as FaseImportacion, hechos: o.hechos, total: o.total };
}

export function fraccionProgreso(p: ProgresoImportacion): number {
  const { inicio, parte } = kTramos[p.fase];
  const razon = p.total > 0 ? Math.min(1, Math.max(0, p.hechos / p.total)) : 1;
  return inicio + parte * razon;
}

function cuenta(valor: unknown): number {
  return finito(valor) && valor > 0 ? Math.trunc(valor) : 0;
}

function textos(valor: unknown): string[] {
  return Array.isArray(valor) ? valor.filter((e): e is string => typeof e === "string") : [];
}

export function leerResumen(valor: unknown): ResumenImportacion | null {
  const o = objeto(valor);
  if (!o) return null;
  const errores = textos(o.primerosErrores);
  return {
    archivos: cuenta(o.archivos),
    manosLeidas: cuenta(o.manosLeidas),
    nuevas: cuenta(o.nuevas),
    repetidas: cuenta(o.repetidas),
    errores: cuenta(o.errores),
    primerosErrores: errores.slice(0, 10),
    torneosNuevos: cuenta(o.torneosNuevos),
  };
}

export function leerInforme(valor: unknown): InformeImportacion | null {
  const o = objeto(valor);
  if (!o) return null;
  const fallos = Array.isArray(o.fallos)
    ? o.fallos.flatMap((f) => {
        const a = objeto(f);
        return a && typeof a.archivo === "string" ? [{ archivo: a.archivo, lineas: textos(a.lineas) }] : [];
      })
    : [];
  return {
    archivos: cuenta(o.archivos),
    nuevas: cuenta(o.nuevas),
    repetidas: cuenta(o.repetidas),
    torneosNuevos: cuenta(o.torneosNuevos),
    otrosJuegos: cuenta(o.otrosJuegos),
    otrasSalas: cuenta(o.otrasSalas),
    fallidas: cuenta(o.fallidas),
    resumenesFallidos: cuenta(o.resumenesFallidos),
    jugadoresOmitidos: cuenta(o.jugadoresOmitidos),
    resumenesConOmitidos: cuenta(o.resumenesConOmitidos),
    ilegibles: cuenta(o.ilegibles),
    sinTerminar: cuenta(o.sinTerminar),
    noJugadas: cuenta(o.noJugadas),
    fallos,
    fallosOmitidos: cuenta(o.fallosOmitidos),
  };
}

export function leerUltimaImportacion(valor: unknown): UltimaImportacion | null {
  const o = objeto(valor);
  const resumen = o && leerResumen(o.resumen);
  if (!o || !resumen || !finito(o.hora)) return null;
  return { hora: o.hora, resumen };
}

export type Escuchar = <T>(evento: string, manejador: Manejador<T>) => Promise<Quitar>;

// Subscribes at once and answers the unsubscribe operation at once: the bridge's own one arrives later, and
// an event that comes after quitting is never passed on.
function suscribir(escuchar: Escuchar, evento: string, alLlegar: (payload: unknown) => void): Quitar {
  let activa = true;
  const quitar = escuchar<unknown>(evento, (e) => {
    if (activa) alLlegar(e.payload);
  }).catch(() => null);
  return () => {
    activa = false;
    void quitar.then((q) => q?.());
  };
}

// Payloads that are not a progress record are dropped.
export function escucharProgreso(
  alLlegar: (p: ProgresoImportacion) => void,
  escuchar: Escuchar = escucharPuente,
): Quitar {
  return suscribir(escuchar, "importacion-progreso", (payload) => {
    const p = leerProgreso(payload);
    if (p) alLlegar(p);
  });
}

// The end of a folder import, with its summary, heard by every page: the answer reaches only the one that asked.
export function escucharFinCarpeta(
  alTerminar: (resumen: ResumenImportacion | null) => void,
  escuchar: Escuchar = escucharPuente,
): Quitar {
  return suscribir(escuchar, "importacion-carpeta-fin", (payload) => alTerminar(leerResumen(payload)));
}

export function escucharImportacionAuto(
  alEmpezar: (archivos: number) => void,
  alTerminar: (ultima: UltimaImportacion | null) => void,
  escuchar: Escuchar = escucharPuente,
): Quitar {
  const inicio = suscribir(escuchar, "importacion-auto-inicio", (payload) => alEmpezar(cuenta(payload)));
  const fin = suscribir(escuchar, "importacion-auto-fin", (payload) => alTerminar(leerUltimaImportacion(payload)));
  return () => {
    inicio();
    fin();
  };
}
