// The user's saved tournament reports: the record with its groupings, its reader (a bad field falls back, a bad record is
// dropped), the default report and a new one.
import { cortar } from "../comun/lectura";
import { esClaveColumna } from "./metricas";

export const kAgrupaciones = [
  "dia",
  "semana",
  "mes",
  "anio",
  "sesion",
  "dia_semana",
  "hora",
  "buyin",
  "multiplicador",
  "sala",
  "tipo_mesa",
  "jugadores",
  "puesto",
  "total",
] as const;
export type Agrupacion = (typeof kAgrupaciones)[number];

export interface FiltroInforme {
  desde: string | null;
  hasta: string | null;
  salas: string[];
  buyins: number[];
}

export interface OrdenInforme {
  clave: string;
  desc: boolean;
}

export interface InformeGuardado {
  id: string;
  nombre: string;
  agrupacion: Agrupacion;
  filtro: FiltroInforme;
  columnas: string[];
  orden: OrdenInforme;
}

export const kMaximoInformes = 50;
export const kMaximoColumnas = 30;
export const kMaximoNombre = 60;
const kMaximoId = 40;
const kMaximoSalas = 20;
const kMaximoBuyins = 100;
export const kIdDiario = "diario";

export const filtroInformeVacio = (): FiltroInforme => ({ desde: null, hasta: null, salas: [], buyins: [] });
export const kOrdenPorDefecto: OrdenInforme = { clave: "grupo", desc: true };

type Registro = Record<string, unknown>;
const esRegistro = (v: unknown): v is Registro => typeof v === "object" && v !== null && !Array.isArray(v);
const leerFecha = (v: unknown) => (typeof v === "string" && /^\d{4}-\d{2}-\d{2}$/.test(v) ? v : null);

function leerFiltroInforme(v: unknown): FiltroInforme {
  if (!esRegistro(v)) return filtroInformeVacio();
  return {
    desde: leerFecha(v.desde),
    hasta: leerFecha(v.hasta),
    salas: Array.isArray(v.salas) ? v.salas.filter((s): s is string => typeof s === "string").slice(0, kMaximoSalas) : [],
    buyins: Array.isArray(v.buyins)
      ? v.buyins.filter((b): b is number => Number.isInteger(b) && (b as number) >= 0).slice(0, kMaximoBuyins)
      : [],
  };
}

export function leerColumnas(v: unknown): string[] {
  if (!Array.isArray(v)) return [];
  const validas = v.filter((c): c is string => typeof c === "string" && esClaveColumna(c));
  return [...new Set(validas)].slice(0, kMaximoColumnas);
}

export function leerInforme(v: unknown): InformeGuardado | null {
  if (!esRegistro(v) || typeof v.id !== "string" || v.id === "" || typeof v.nombre !== "string") return null;
  const nombre = cortar(v.nombre.trim(), kMaximoNombre);
  if (nombre === "" || !(kAgrupaciones as readonly unknown[]).includes(v.agrupacion)) return null;
  const orden = esRegistro(v.orden) ? v.orden : {};
  return {
    id: v.id.slice(0, kMaximoId),
    nombre,
    agrupacion: v.agrupacion as Agrupacion,
    filtro: leerFiltroInforme(v.filtro),
    columnas: leerColumnas(v.columnas),
    orden:
      typeof orden.clave === "string" && typeof orden.desc === "boolean"
        ? { clave: orden.clave, desc: orden.desc }
        : { ...kOrdenPorDefecto },
  };
}

// Every valid record, the first 50; a repeated id gets a fresh one, so that choosing and saving by id stays
// unambiguous.
export function normalizarInformes(lista: readonly unknown[]): InformeGuardado[] {
  const ids = new Set<string>();
  const informes: InformeGuardado[] = [];
  for (const v of lista) {
    if (informes.length === kMaximoInformes) break;
    const informe = leerInforme(v);
    if (!informe) continue;
    while (ids.has(informe.id)) informe.id = nuevoId();
    ids.add(informe.id);
    informes.push(informe);
  }
  return informes;
}

// Nothing stored (or not a list) is "no saved list", which shows the default report.
export function leerInformesGuardados(v: unknown): InformeGuardado[] | null {
  return Array.isArray(v) ? normalizarInformes(v) : null;
}

export function informePorDefecto(nombre: string): InformeGuardado {
  return {
    id: kIdDiario,
    nombre,
    agrupacion: "dia",
    filtro: filtroInformeVacio(),
    columnas: ["torneos", "rake", "torneos_hora", "horas", "beneficio"],
    orden: { ...kOrdenPorDefecto },
  };
}

export function nuevoId(ahora = Date.now()): string {
  let azar = "";
  for (let i = 0; i < 4; i++) azar += Math.floor(Math.random() * 36).toString(36);
  return `i${ahora.toString(36)}${azar}`;
}

export function nuevoInforme(nombre: string, ahora = Date.now()): InformeGuardado {
  return {
    id: nuevoId(ahora),
    nombre,
    agrupacion: "dia",
    filtro: filtroInformeVacio(),
    columnas: ["torneos", "beneficio"],
    orden: { ...kOrdenPorDefecto },
  };
}

export function copiarInforme(i: InformeGuardado): InformeGuardado {
  return { ...i, filtro: { ...i.filtro, salas: [...i.filtro.salas], buyins: [...i.filtro.buyins] }, columnas: [...i.columnas], orden: { ...i.orden } };
}

export function conFiltro(f: FiltroInforme): boolean {
  return f.desde !== null || f.hasta !== null || f.salas.length > 0 || f.buyins.length > 0;
}

// A header click: a new key sorts descending; the same key flips, descending after ascending.
export function ordenTrasClic(orden: OrdenInforme, clave: string): OrdenInforme {
  return { clave, desc: orden.clave !== clave || !orden.desc };
}

// Ticking appends at the end, except past the 30th column; unticking removes.
export function alternarColumna(columnas: readonly string[], clave: string): string[] {
  if (columnas.includes(clave)) return columnas.filter((c) => c !== clave);
  return columnas.length >= kMaximoColumnas ? [...columnas] : [...columnas, clave];
}
