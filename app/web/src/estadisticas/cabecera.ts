// The statistics page header's figures: the filter's total, the subject's base hands and, with an active spot,
// its opportunity total and the opponents' responses.
import type { FilaInforme, FilaTablaInforme } from "./informe";
import type { CondicionEstadistica, Respuestas } from "./spots";

export interface Cabecera {
  total: FilaTablaInforme | null;
  // The same total as a whole row (every figure of every statistic), when it was asked for one.
  entera: FilaInforme | null;
  manosBase: number | null;
  // The statistics' counts, and the action profits of the spot's call alternative.
  totalOportunidad: FilaTablaInforme | null;
  oportunidades: number | null;
  respuestas: Respuestas | null;
  spot: CondicionEstadistica | null;
}
