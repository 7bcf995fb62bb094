// One player's HUD numbers, as the back end answers them and as the page completes them.

// [hechos, oportunidades]
export type Par = [number, number];

export interface FilaHud {
  jugador: string;
  manos: number;
  netoBb: number;
  agresivasPost: number;
  callsPost: number;
  netoSd: number | null;
  netoNosd: number | null;
  // One pair per requested code, in the order of the request.
  contadores: Par[];
  // The same pairs counted only over the decisions against the hero.
  contraHeroe?: Par[];
  // Added by the page: custom statistics' pairs by id, tournaments, formula values by id.
  propias?: Record<string, Par>;
  torneos?: number;
  formulas?: Record<string, number | null>;
}

export interface DatosHud {
  codigos: string[];
  // A player without hands is absent.
  datos: Map<string, FilaHud>;
}

export function copiarFila(fila: FilaHud): FilaHud {
  return {
    ...fila,
    contadores: fila.contadores.map(([h, o]) => [h, o]),
    ...(fila.contraHeroe ? { contraHeroe: fila.contraHeroe.map(([h, o]): Par => [h, o]) } : {}),
  };
}
