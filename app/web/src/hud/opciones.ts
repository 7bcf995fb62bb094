// HUD options per mode: which HUD shows at a table, and which hands feed its numbers.
import { esObjeto } from "../comun/lectura";
import type { Modo } from "../filtros/constantes";
import { enteroEntre, numeroEntre, palabra } from "./lectura";

export type ModoHud = Modo;
export type SalaHud = "todas" | "ipoker" | "pokerstars" | "winamax";

export const kSalasHud: readonly SalaHud[] = ["todas", "ipoker", "pokerstars", "winamax"];
export const kAsientosHud: readonly number[] = [0, 2, 3, 6, 8, 9, 10];
export const kMaxReglas = 40;
export const kMaxRangos = 10;
export const kMaxTramos = 10;
export const kMaxStack = 100_000;

export interface ReglaHud {
  sala: SalaHud;
  asientos: number;
  jugadoresMin: number;
  jugadoresMax: number;
  hud: string;
}

export interface RangoJugadores {
  min: number;
  max: number;
}

export interface TramoStack {
  desde: number;
  hasta: number | null;
  filtroMin: number | null;
  filtroMax: number | null;
}

export interface FiltrosDatosHud {
  manosMin: number;
  ultimasManos: number;
  ultimasSemanas: number;
  jugadoresFiltrados: RangoJugadores[];
  tramosStack: TramoStack[];
}

export interface OpcionesModoHud {
  reglas: ReglaHud[];
  filtros: FiltrosDatosHud;
}

export interface OpcionesHud {
  cash: OpcionesModoHud;
  torneo: OpcionesModoHud;
}

// Exactly the keys the back end knows.
export interface FiltroHudDto {
  jugadoresMesa: number[];
  desdeUtc: number | null;
  ultimas: number | null;
  stackMin: number | null;
  stackMax: number | null;
}

export interface MesaParaRegla {
  sala: string;
  asientos: number;
  jugadores: number;
}

const kLimitesTramos = [1, 5, 11, 21, 36, 56];

function tramosPorDefecto(): TramoStack[] {
  return kLimitesTramos.map((desde, i) => ({
    desde,
    hasta: kLimitesTramos[i + 1] ?? null,
    filtroMin: null,
    filtroMax: null,
  }));
}

export function filtrosPorDefecto(): FiltrosDatosHud {
  return { manosMin: 0, ultimasManos: 0, ultimasSemanas: 0, jugadoresFiltrados: [], tramosStack: tramosPorDefecto() };
}

export function opcionesModoPorDefecto(): OpcionesModoHud {
  return { reglas: [], filtros: filtrosPorDefecto() };
}

export function opcionesPorDefecto(): OpcionesHud {
  return { cash: opcionesModoPorDefecto(), torneo: opcionesModoPorDefecto() };
}

function normalizarRegla(valor: Record<string, unknown>): ReglaHud {
  const jugadoresMin = enteroEntre(valor.jugadoresMin, 1, 10) ?? 1;
  const jugadoresMax = enteroEntre(valor.jugadoresMax, 1, 10) ?? 10;
  return {
    sala: palabra(valor.sala, kSalasHud, "todas"),
    asientos: kAsientosHud.includes(valor.asientos as number) ? (valor.asientos as number) : 0,
    jugadoresMin,
    jugadoresMax: Math.max(jugadoresMin, jugadoresMax),
    hud: valor.hud as string,
  };
}

function normalizarRango(valor: Record<string, unknown>): RangoJugadores {
  const min = enteroEntre(valor.min, 2, 10) ?? 2;
  const max = enteroEntre(valor.max, 2, 10);
  return { min, max: max === null || max < min ? min : max };
}

function normalizarTramo(valor: Record<string, unknown>): TramoStack {
  return {
    desde: numeroEntre(valor.desde, 0, kMaxStack) ?? 0,
    hasta: numeroEntre(valor.hasta, 0, kMaxStack),
    filtroMin: numeroEntre(valor.filtroMin, 0, kMaxStack),
    filtroMax: numeroEntre(valor.filtroMax, 0, kMaxStack),
  };
}

function normalizarFiltros(valor: unknown): FiltrosDatosHud {
  const f = esObjeto(valor) ? valor : {};
  return {
    manosMin: enteroEntre(f.manosMin, 0, 100_000) ?? 0,
    ultimasManos: enteroEntre(f.ultimasManos, 0, 1_000_000) ?? 0,
    ultimasSemanas: enteroEntre(f.ultimasSemanas, 0, 520) ?? 0,
    jugadoresFiltrados: Array.isArray(f.jugadoresFiltrados)
      ? f.jugadoresFiltrados.slice(0, kMaxRangos).filter(esObjeto).map(normalizarRango)
      : [],
    tramosStack: Array.isArray(f.tramosStack)
      ? f.tramosStack.slice(0, kMaxTramos).filter(esObjeto).map(normalizarTramo)
      : tramosPorDefecto(),
  };
}

function normalizarModo(valor: unknown, ids: ReadonlySet<string>): OpcionesModoHud {
  if (!esObjeto(valor)) return opcionesModoPorDefecto();
  const reglas = Array.isArray(valor.reglas)
    ? valor.reglas
        .slice(0, kMaxReglas)
        .filter(esObjeto)
        .filter((r) => typeof r.hud === "string" && ids.has(r.hud))
        .map(normalizarRegla)
    : [];
  return { reglas, filtros: normalizarFiltros(valor.filtros) };
}

// Rules naming a HUD outside `ids` are dropped.
export function normalizarOpcionesHud(valor: unknown, ids: Iterable<string>): OpcionesHud {
  const conjunto = new Set(ids);
  const o = esObjeto(valor) ? valor : {};
  return { cash: normalizarModo(o.cash, conjunto), torneo: normalizarModo(o.torneo, conjunto) };
}

export function reglaParaMesa(reglas: readonly ReglaHud[], mesa: MesaParaRegla): string | undefined {
  return reglas.find(
    (r) =>
      (r.sala === "todas" || r.sala === mesa.sala) &&
      (r.asientos === 0 || r.asientos === mesa.asientos) &&
      mesa.jugadores >= r.jugadoresMin &&
      mesa.jugadores <= r.jugadoresMax,
  )?.hud;
}

const kSegundosSemana = 7 * 86_400;

// `ahora` in milliseconds.
export function filtroDatosHud(
  filtros: FiltrosDatosHud,
  jugadores: number,
  stackBb: number | null,
  ahora: number = Date.now(),
): FiltroHudDto {
  const rango = filtros.jugadoresFiltrados.find((r) => r.min <= jugadores && jugadores <= r.max);
  const tramo =
    stackBb === null
      ? undefined
      : filtros.tramosStack.find((t) => t.desde <= stackBb && (t.hasta === null || stackBb < t.hasta));
  return {
    jugadoresMesa: rango ? Array.from({ length: rango.max - rango.min + 1 }, (_, i) => rango.min + i) : [],
    desdeUtc: filtros.ultimasSemanas > 0 ? Math.floor(ahora / 1000) - filtros.ultimasSemanas * kSegundosSemana : null,
    ultimas: filtros.ultimasManos > 0 ? filtros.ultimasManos : null,
    stackMin: tramo?.filtroMin ?? null,
    stackMax: tramo?.filtroMax ?? null,
  };
}

// What the options window stores for a typed whole number: rounded and clamped, 0 for text that is no number.
export function enteroTecleado(texto: string, min: number, max: number): number {
  const n = Number(texto.trim().replace(",", "."));
  return Number.isFinite(n) ? Math.min(max, Math.max(min, Math.round(n))) : min;
}

// A band's stack bound as typed: empty → no bound; the first comma is a decimal point; never below 0, and never
// above what the reader keeps, so a large value is not silently turned into no bound at the next load.
export function stackTecleado(texto: string): number | null {
  const limpio = texto.trim();
  if (limpio === "") return null;
  const n = Number(limpio.replace(",", "."));
  return Number.isFinite(n) ? Math.min(kMaxStack, Math.max(0, n)) : 0;
}
