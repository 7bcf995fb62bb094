// Undo and redo of the design being edited: JSON texts of the design, at most 60 steps back.
import type { ConfigHud } from "../modelo";
import { normalizarConfigHud } from "../normalizar_config";

export const kMaxDeshacer = 60;

export interface Historial {
  deshacer: readonly string[];
  rehacer: readonly string[];
}

export const kHistorialVacio: Historial = { deshacer: [], rehacer: [] };

// A change was made: the design before it can be gone back to, and nothing is left to redo.
export function anotarCambio(h: Historial, antes: ConfigHud): Historial {
  return { deshacer: [...h.deshacer, JSON.stringify(antes)].slice(-kMaxDeshacer), rehacer: [] };
}

function leer(texto: string): ConfigHud {
  try {
    return normalizarConfigHud(JSON.parse(texto));
  } catch {
    return normalizarConfigHud(null);
  }
}

// The design to store and the stacks after it, or null when there is nothing to undo.
export function deshacer(h: Historial, actual: ConfigHud): { config: ConfigHud; historial: Historial } | null {
  const ultimo = h.deshacer.at(-1);
  if (ultimo === undefined) return null;
  return {
    config: leer(ultimo),
    historial: { deshacer: h.deshacer.slice(0, -1), rehacer: [...h.rehacer, JSON.stringify(actual)] },
  };
}

export function rehacer(h: Historial, actual: ConfigHud): { config: ConfigHud; historial: Historial } | null {
  const ultimo = h.rehacer.at(-1);
  if (ultimo === undefined) return null;
  return {
    config: leer(ultimo),
    historial: { deshacer: [...h.deshacer, JSON.stringify(actual)].slice(-kMaxDeshacer), rehacer: h.rehacer.slice(0, -1) },
  };
}
