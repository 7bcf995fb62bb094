// Hand tags: their records as the back end lists them, the window's shared list (which the filter bar, the
// hand views and the tag editor read), and the pure rules of the tag control.
import { signal } from "@preact/signals";

import { cuenta, esColor, filas } from "../comun/lectura";
import { api } from "../nucleo/api";

export interface Etiqueta {
  id: number;
  nombre: string;
  color: string;
  manos: number;
}

export const kColoresEtiqueta = ["#e8574f", "#e8b84f", "#3fb37f", "#2bb5c9", "#4f8fe8", "#a46be0", "#e86fb3", "#9aa3ad"];
export const kMaximoNombreEtiqueta = 40;

export function leerEtiquetas(valor: unknown): Etiqueta[] {
  return filas(valor).flatMap((e) =>
    Number.isInteger(e.id) && typeof e.nombre === "string"
      ? [{ id: e.id as number, nombre: e.nombre, color: esColor(e.color) ? e.color : "#9aa3ad", manos: cuenta(e.manos) }]
      : [],
  );
}

// The hand's tag ids after toggling one: removed, or added and sorted.
export function alternarEtiqueta(ids: readonly number[], id: number): number[] {
  return ids.includes(id) ? ids.filter((i) => i !== id) : [...ids, id].sort((a, b) => a - b);
}

// The hand's tags in tag order, unknown ids left out.
export function etiquetasDeMano(ids: readonly number[], lista: readonly Etiqueta[]): Etiqueta[] {
  return lista.filter((e) => ids.includes(e.id));
}

// One colour for one tag, else equal slices of a conic gradient in tag order.
export function fondoPunto(colores: readonly string[]): string {
  if (colores.length === 1) return colores[0];
  const k = colores.length;
  const tramos = colores.map((c, i) => `${c} ${(i * 100) / k}% ${((i + 1) * 100) / k}%`);
  return `conic-gradient(${tramos.join(", ")})`;
}

// The window's tag list. A failure to load leaves it as it was.
export function crearEtiquetas(pedir: { listarEtiquetas(): Promise<unknown> } = api) {
  const etiquetas = signal<{ lista: Etiqueta[]; cargadas: boolean }>({ lista: [], cargadas: false });
  let primeraCarga: Promise<void> | null = null;

  const cargarEtiquetas = async () => {
    try {
      etiquetas.value = { lista: leerEtiquetas(await pedir.listarEtiquetas()), cargadas: true };
    } catch {
      // The list stays as it was.
    }
  };

  // For views that only need the list there: a hundred rows mounting together share one request. A reload
  // after a change calls cargarEtiquetas, so it never gets an answer asked before the change.
  const asegurarEtiquetas = (): Promise<void> => {
    if (etiquetas.value.cargadas) return Promise.resolve();
    primeraCarga ??= cargarEtiquetas().finally(() => (primeraCarga = null));
    return primeraCarga;
  };

  return {
    etiquetas,
    cargarEtiquetas,
    asegurarEtiquetas,
    etiquetaPorId: (id: number) => etiquetas.value.lista.find((e) => e.id === id),
  };
}

export const etiquetasMano = crearEtiquetas();
export const { cargarEtiquetas, asegurarEtiquetas, etiquetaPorId } = etiquetasMano;
