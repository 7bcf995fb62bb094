// Numbers inside filter texts (up to two decimals, in the current language) and numbers typed in its fields.
import { idiomaActual } from "../textos";

export function numeroCorto(valor: number): string {
  return new Intl.NumberFormat(idiomaActual(), { maximumFractionDigits: 2 }).format(valor);
}

// A comma reads as the decimal point. Empty is no bound (null); anything but a non-negative number is undefined.
export function leerNumeroEscrito(texto: string): number | null | undefined {
  const limpio = texto.trim().replace(",", ".");
  if (limpio === "") return null;
  const n = Number(limpio);
  return Number.isFinite(n) && n >= 0 ? n : undefined;
}
