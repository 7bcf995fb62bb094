// Fixed catalogues of the filter: positions, classification columns, quick-filter names (and those a game mode
// sends), date shortcuts.

export const kPosiciones = ["UTG", "UTG+1", "UTG+2", "MP", "HJ", "CO", "BTN", "SB", "BB"] as const;
export type Posicion = (typeof kPosiciones)[number];

export const kColumnasClasificacion = [
  "linea_preflop",
  "linea_flop",
  "linea_turn",
  "linea_river",
  "resp_preflop",
  "resp_flop",
  "resp_turn",
  "resp_river",
  "frente_preflop",
  "frente_flop",
  "frente_turn",
  "frente_river",
  "frente_preflop_ult",
  "previo_preflop",
  "previo_flop",
  "previo_turn",
  "previo_river",
  "fuerza_flop",
  "fuerza_turn",
  "fuerza_river",
  "proyecto_flop",
  "proyecto_turn",
  "board_palos",
  "board_pareja",
  "board_alta",
  "board_conexion",
  "tam_flop",
  "tam_turn",
  "tam_river",
  "valor_flop",
  "valor_turn",
  "valor_river",
  "bote_preflop",
] as const;
export type ColumnaClasificacion = (typeof kColumnasClasificacion)[number];

export function esColumnaClasificacion(nombre: unknown): nombre is ColumnaClasificacion {
  return (kColumnasClasificacion as readonly unknown[]).includes(nombre);
}

export const kNombresRapidos = [
  "gana",
  "gana_algo",
  "pierde",
  "allin_preflop",
  "allin_flop",
  "fold_antes_sd",
  "primera_mano",
  "eliminado",
  "ultima_sesion",
] as const;
export type NombreRapido = (typeof kNombresRapidos)[number];

// Quick filters that only mean something in tournaments.
export const kRapidosTorneo: readonly NombreRapido[] = ["primera_mano", "eliminado"];

export function esRapido(nombre: unknown): nombre is NombreRapido {
  return (kNombresRapidos as readonly unknown[]).includes(nombre);
}

// In cash games the tournament-only names are left out.
export function rapidosEnviados(nombres: readonly string[], modo: Modo): NombreRapido[] {
  return nombres.filter(
    (n): n is NombreRapido => esRapido(n) && !(modo === "cash" && kRapidosTorneo.includes(n)),
  );
}

export const kAtajosFecha = ["hoy", "ayer", "semana", "dias7", "mes", "mesPasado", "dias30", "anio"] as const;
export type AtajoFecha = (typeof kAtajosFecha)[number];

export const kRivalesTipo = ["algun_reg", "algun_fish", "sin_fish", "solo_fish"] as const;
export type RivalesTipo = (typeof kRivalesTipo)[number];

export type Modo = "cash" | "torneo";

export const kCalles = ["preflop", "flop", "turn", "river"] as const;
