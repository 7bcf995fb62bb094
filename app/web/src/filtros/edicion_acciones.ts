// The action-conditions dialog's rules: number fields, the street change and when the list may be applied.
import type { CondicionAccion } from "./acciones";
import { leerNumeroEscrito } from "./numeros";

// Empty, not a number or negative is no bound.
export const leerNumeroCampo = (texto: string): number | null => leerNumeroEscrito(texto) ?? null;

// Preflop has no aggressor of a previous street.
export function ponerCalle(c: CondicionAccion, calle: number): void {
  c.calle = calle;
  if (calle === 0) c.agresor = null;
}

const kPares = [
  ["tamanoMin", "tamanoMax"],
  ["vecesMin", "vecesMax"],
  ["stackMin", "stackMax"],
] as const;

export function condicionValida(c: CondicionAccion): boolean {
  if (c.tipos.length === 0) return false;
  return kPares.every(([a, b]) => c[a] === null || c[b] === null || (c[a] as number) <= (c[b] as number));
}
