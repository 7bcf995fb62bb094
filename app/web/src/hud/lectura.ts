// Small pieces of the readers that never fail: a field of the wrong type or outside its limits is refused and
// the caller puts its default in its place.

export type Objeto = Record<string, unknown>;

export function esObjeto(valor: unknown): valor is Objeto {
  return typeof valor === "object" && valor !== null && !Array.isArray(valor);
}

// A finite number inside [min, max], else null; never clamped.
export function numeroEntre(valor: unknown, min: number, max: number): number | null {
  return typeof valor === "number" && Number.isFinite(valor) && valor >= min && valor <= max ? valor : null;
}

export function enteroEntre(valor: unknown, min: number, max: number): number | null {
  return Number.isInteger(valor) ? numeroEntre(valor, min, max) : null;
}

// Cut to whole characters, so a character outside the basic plane is never split.
export function cortar(texto: string, largo: number): string {
  if (texto.length <= largo) return texto;
  return Array.from(texto).slice(0, largo).join("");
}

export function textoCortado(valor: unknown, largo: number): string {
  return typeof valor === "string" ? cortar(valor, largo) : "";
}

export function palabra<T extends string>(valor: unknown, palabras: readonly T[], porDefecto: T): T {
  return typeof valor === "string" && (palabras as readonly string[]).includes(valor) ? (valor as T) : porDefecto;
}

const kColor = /^#[0-9a-fA-F]{6}$/;

export function esColor(valor: unknown): valor is string {
  return typeof valor === "string" && kColor.test(valor);
}

export const kIdValido = /^[a-z0-9]{1,20}$/;

export function esId(valor: unknown): valor is string {
  return typeof valor === "string" && kIdValido.test(valor);
}
