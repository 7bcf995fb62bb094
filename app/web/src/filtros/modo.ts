// The window's game mode (cash or tournament) and how amounts are shown in it (chips or big blinds). Every
// request carries the mode; another window's choice is followed.
import { signal } from "@preact/signals";

import { claveAjuste } from "../comun/clave_ajuste";
import type { Modo } from "./constantes";

export type Unidad = "fichas" | "bb";

const esModo = (v: unknown): v is Modo => v === "cash" || v === "torneo";
const esUnidad = (v: unknown): v is Unidad => v === "fichas" || v === "bb";

const claveModo = claveAjuste<Modo | null>("talvex-tracker.modo.v1", (v) => (esModo(v) ? v : null));
const clavesUnidad = {
  torneo: claveAjuste<Unidad>("talvex-tracker.unidad-importes.v1", (v) => (esUnidad(v) ? v : "fichas")),
  cash: claveAjuste<Unidad>("talvex-tracker.unidad-importes-cash.v1", (v) => (esUnidad(v) ? v : "bb")),
};

const guardado = claveModo.leer();

export const modoJuego = {
  actual: signal<Modo>(guardado ?? "torneo"),
  elegido: signal(guardado !== null),
  unidad: signal<Unidad>(clavesUnidad[guardado ?? "torneo"].leer()),
};

function tomarModo(modo: Modo): void {
  modoJuego.actual.value = modo;
  modoJuego.unidad.value = clavesUnidad[modo].leer();
  modoJuego.elegido.value = true;
}

export function elegirModo(modo: Modo): void {
  if (!esModo(modo)) return;
  tomarModo(modo);
  claveModo.guardar(modo);
}

// When the database's counts arrive: the mode with more hands, unless the user picked one; nothing is stored.
export function modoPorManos(manosCash: number, manosTorneo: number): void {
  if (modoJuego.elegido.value) return;
  const modo: Modo = manosCash > manosTorneo ? "cash" : "torneo";
  modoJuego.actual.value = modo;
  modoJuego.unidad.value = clavesUnidad[modo].leer();
}

export function alternarUnidad(): void {
  const unidad: Unidad = modoJuego.unidad.value === "fichas" ? "bb" : "fichas";
  modoJuego.unidad.value = unidad;
  clavesUnidad[modoJuego.actual.value].guardar(unidad);
}

// The stored unit of one mode, for a window about a single hand whose mode is the hand's, not the window's.
export function claveUnidad(modo: Modo) {
  return clavesUnidad[modo];
}

claveModo.seguir((modo) => {
  if (modo) tomarModo(modo);
});
for (const modo of ["torneo", "cash"] as const) {
  clavesUnidad[modo].seguir((unidad) => {
    if (modoJuego.actual.value === modo) modoJuego.unidad.value = unidad;
  });
}
