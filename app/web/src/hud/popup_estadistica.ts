// What a statistic's popup asks and shows: the player's filters for "could" and "did", the action profits, and
// the done hands' won, showdown and won-at-showdown rates.
import type { EstadisticaInforme, FilaInforme } from "../estadisticas/informe";
import { ponerEstadistica } from "../estadisticas/spots";
import { type FiltroEditable, filtroPorDefecto } from "../filtros/filtro";
import type { FiltroHudDto } from "./opciones";

export interface FiltrosPopup {
  oportunidad: FiltroEditable;
  hecho: FiltroEditable;
}

// The player's own filter with the HUD's table sizes and start time (not its stack bounds nor its last hands).
export function filtrosPopup(jugador: string, codigo: string, filtro: FiltroHudDto | null): FiltrosPopup {
  const base: FiltroEditable = {
    ...filtroPorDefecto(jugador),
    jugadoresMesa: [...(filtro?.jugadoresMesa ?? [])],
    desdeUtc: filtro?.desdeUtc ?? null,
  };
  return { oportunidad: ponerEstadistica(base, codigo, "oportunidad"), hecho: ponerEstadistica(base, codigo, "hecho") };
}

export interface Beneficios {
  hecho: number;
  no: number | null;
}

// The statistic's entry sits at the code's place in the catalogue.
export function beneficiosPopup(
  oportunidad: FilaInforme | null,
  catalogo: readonly string[],
  codigo: string,
): Beneficios | null {
  const i = catalogo.indexOf(codigo);
  const entrada: EstadisticaInforme | undefined = i >= 0 ? oportunidad?.estadisticas?.[i] : undefined;
  if (entrada?.beneficioHecho === null || entrada?.beneficioHecho === undefined) return null;
  return { hecho: entrada.beneficioHecho, no: entrada.beneficioNo ?? null };
}

export interface MetricasHecho {
  ganadas: number | null;
  wtsd: number | null;
  wsd: number | null;
}

const pct = (parte: number, total: number) => (total > 0 ? (100 * parte) / total : null);

// Only when the done hands exist; a zero divisor leaves its rate empty.
export function metricasHecho(hecho: FilaInforme | null): MetricasHecho | null {
  if (!hecho || !(hecho.manos > 0)) return null;
  return {
    ganadas: pct(hecho.ganadas, hecho.manos),
    wtsd: pct(hecho.showdowns, hecho.manos),
    wsd: pct(hecho.ganadasShowdown, hecho.showdowns),
  };
}
