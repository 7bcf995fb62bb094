// What the editor has chosen in the layout on view: one block, some of its cells (the first one added is the
// primary cell whose properties show) and the anchor of Shift ranges.
import type { Bloque, ConfigHud, Disposicion } from "../modelo";

export interface Casilla {
  fila: number;
  columna: number;
}

export interface Seleccion {
  disposicion: number;
  bloque: string | null;
  casillas: Casilla[];
  ancla: Casilla | null;
}

export function seleccionInicial(disposicion = 0): Seleccion {
  return { disposicion, bloque: null, casillas: [], ancla: null };
}

export function claveCasilla(c: Casilla): string {
  return `${c.fila},${c.columna}`;
}

const igual = (a: Casilla, b: Casilla) => a.fila === b.fila && a.columna === b.columna;

// The layout on view; past the end (another window removed layouts) the first.
export function disposicionVista(config: ConfigHud, s: Seleccion): Disposicion {
  return config.disposiciones[s.disposicion] ?? config.disposiciones[0];
}

export function bloqueElegido(config: ConfigHud, s: Seleccion): Bloque | undefined {
  return s.bloque === null ? undefined : disposicionVista(config, s).bloques.find((b) => b.id === s.bloque);
}

// The chosen cells that still exist in the chosen block.
export function casillasElegidas(config: ConfigHud, s: Seleccion): Casilla[] {
  const bloque = bloqueElegido(config, s);
  if (!bloque) return [];
  return s.casillas.filter((c) => c.fila < bloque.filas.length && c.columna < bloque.filas[c.fila].length);
}

export interface Modificadores {
  mayus: boolean;
  ctrl: boolean;
}

// A click on a cell: Shift with an anchor takes the rectangle up to it, Ctrl adds or removes the cell, otherwise
// the cell alone becomes the selection and the anchor. Choosing a cell of another block starts afresh.
export function elegirCasilla(s: Seleccion, bloque: string, casilla: Casilla, m: Modificadores): Seleccion {
  const base = s.bloque === bloque ? s : { ...s, bloque, casillas: [], ancla: null };
  if (m.mayus && base.ancla) {
    const a = base.ancla;
    const rango: Casilla[] = [a];
    for (let fila = Math.min(a.fila, casilla.fila); fila <= Math.max(a.fila, casilla.fila); fila++) {
      for (let columna = Math.min(a.columna, casilla.columna); columna <= Math.max(a.columna, casilla.columna); columna++) {
        if (!igual({ fila, columna }, a)) rango.push({ fila, columna });
      }
    }
    return { ...base, casillas: rango };
  }
  if (m.ctrl) {
    const esta = base.casillas.some((c) => igual(c, casilla));
    return {
      ...base,
      casillas: esta ? base.casillas.filter((c) => !igual(c, casilla)) : [...base.casillas, casilla],
      ancla: base.ancla ?? casilla,
    };
  }
  return { ...base, casillas: [casilla], ancla: casilla };
}

// The block's handle: the block with no cells.
export function elegirBloque(s: Seleccion, bloque: string): Seleccion {
  return { ...s, bloque, casillas: [], ancla: null };
}

export function sinSeleccion(s: Seleccion): Seleccion {
  return seleccionInicial(s.disposicion);
}
