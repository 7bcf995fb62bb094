// Numbers inside filter texts: up to two decimals, in the current language, no grouping surprises for small values.
import { idiomaActual } from "../textos";

export function numeroCorto(valor: number): string {
  return new Intl.NumberFormat(idiomaActual(), { maximumFractionDigits: 2 }).format(valor);
}
