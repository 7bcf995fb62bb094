// Small pieces of the HUD's readers that never fail: a field of the wrong type or outside its limits is refused
// and the caller puts its default in its place. The rules every reader shares are in comun/lectura.
import { cortar } from "../comun/lectura";

// A finite number inside [min, max], else null; never clamped.
export function numeroEntre(valor: unknown, min: number, max: number): number | null {
  return typeof valor === "number" && Number.isFinite(valor) && valor >= min && valor <= max ? valor : null;
}

export function enteroEntre(valor: unknown, min: number, max: number): number | null {
  return Number.isInteger(valor) ? numeroEntre(valor, min, max) : null;
}

export function textoCortado(valor: unknown, largo: number): string {
  return typeof valor === "string" ? cortar(valor, largo) : "";
}

export function palabra<T extends string>(valor: unknown, palabras: readonly T[], porDefecto: T): T {
  return typeof valor === "string" && (palabras as readonly string[]).includes(valor) ? (valor as T) : porDefecto;
}

export const kIdValido = /^[a-z0-9]{1,20}$/;

export function esId(valor: unknown): valor is string {
  return typeof valor === "string" && kIdValido.test(valor);
}
