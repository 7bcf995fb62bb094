// The spot of a filter (its last statistic condition) and the filters and summaries the statistics page
// derives from it.
import type { FilaInforme } from "./informe";

export type EstadoSpot = "oportunidad" | "hecho" | "no";

export interface CondicionEstadistica {
  codigo: string;
  estado: EstadoSpot;
}

interface ConEstadisticas {
  estadisticas: CondicionEstadistica[];
}

export function spotDelFiltro(filtro: ConEstadisticas): CondicionEstadistica | null {
  return filtro.estadisticas.length > 0 ? filtro.estadisticas[filtro.estadisticas.length - 1] : null;
}

export function spotActivo(spot: CondicionEstadistica | null): spot is CondicionEstadistica {
  return spot !== null && spot.estado !== "oportunidad";
}

interface FiltroSujeto extends ConEstadisticas {
  jugador: string;
  grupo: unknown;
  alias: number | null;
  desdeUtc: number | null;
  hastaUtc: number | null;
  fechaAtajo: unknown;
}

// All the subject's hands of the period: the default filter with the subject and the dates.
export function filtroBase<F extends FiltroSujeto>(filtro: F, porDefecto: () => F): F {
  return {
    ...porDefecto(),
    jugador: filtro.jugador,
    grupo: filtro.grupo,
    alias: filtro.alias,
    desdeUtc: filtro.desdeUtc,
    hastaUtc: filtro.hastaUtc,
    fechaAtajo: filtro.fechaAtajo,
  };
}

// The same filter, its last statistic condition asking only for the opportunity.
export function filtroOportunidad<F extends ConEstadisticas>(filtro: F): F {
  const estadisticas = filtro.estadisticas.map((c) => ({ ...c }));
  if (estadisticas.length > 0) estadisticas[estadisticas.length - 1].estado = "oportunidad";
  return { ...filtro, estadisticas };
}

// The statistic's condition goes to the end, replacing any earlier one of the same code.
export function ponerEstadistica<F extends ConEstadisticas>(filtro: F, codigo: string, estado: EstadoSpot): F {
  return { ...filtro, estadisticas: [...filtro.estadisticas.filter((c) => c.codigo !== codigo), { codigo, estado }] };
}

// The opponents' response right after the player's action, by statistic.
export const COLUMNA_RESPUESTA: Readonly<Record<string, string>> = Object.fromEntries([
  ...["pfr", "rfi", "robo", "iso", "3bet", "3bet_ip", "3bet_oop", "3bet_robo", "squeeze", "squeeze2"].map((c) => [c, "frente_preflop"]),
  ...["4bet", "cold4bet", "5bet", "4bet3", "4bet3_ip", "4bet3_oop"].map((c) => [c, "frente_preflop_ult"]),
  ...["cbet_f", "cbet_f_ip", "cbet_f_oop", "rcbet_f", "donk_f", "xr_f", "bmcb_f", "bet_f"].map((c) => [c, "frente_flop"]),
  ...["cbet_t", "donk_t", "bet_t", "bmcb_t"].map((c) => [c, "frente_turn"]),
  ...["cbet_r", "donk_r", "bet_r"].map((c) => [c, "frente_river"]),
]);

// The statistic of calling in the same spot.
export const ESTADISTICA_CALL: Readonly<Record<string, string>> = {
  "3bet": "call_open",
  "3bet_ip": "call_open",
  "3bet_oop": "call_open",
  squeeze: "call_open",
  squeeze2: "call_open",
  f3bet: "c3bet",
  f4bet: "c4bet",
  "5bet": "c4bet",
  fbb_robo: "c_robo",
  fsb_robo: "c_robo",
  "3bet_robo": "c_robo",
  fcbet_f: "ccbet_f",
  rcbet_f: "ccbet_f",
  fcbet_t: "ccbet_t",
  fcbet_r: "ccbet_r",
  f3bet_ip: "c3bet_ip",
  f3bet_oop: "c3bet_oop",
  "4bet3": "c3bet",
  "4bet3_ip": "c3bet_ip",
  "4bet3_oop": "c3bet_oop",
  f5bet: "c5bet",
};

export interface Respuestas {
  total: number;
  fold: number;
  pagaUno: number;
  sube: number;
}

// Over a report grouped by a response column; rows without a group value do not count.
export function sumarRespuestas(filas: readonly Pick<FilaInforme, "grupo" | "manos">[]): Respuestas {
  const r: Respuestas = { total: 0, fold: 0, pagaUno: 0, sube: 0 };
  for (const fila of filas) {
    if (fila.grupo === null) continue;
    r.total += fila.manos;
    if (fila.grupo === "fold") r.fold += fila.manos;
    else if (fila.grupo === "call1") r.pagaUno += fila.manos;
    else if (fila.grupo === "raise" || fila.grupo === "call_raise") r.sube += fila.manos;
  }
  return r;
}
