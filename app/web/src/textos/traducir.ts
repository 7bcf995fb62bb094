// Looking a text up: the current language's table, then the Spanish one, then the key itself. The result is plain
// text; views put it in the page as text, never as markup.
import { catalogo } from "./catalogo";
import type { Idioma } from "./tipos";

let actual: Idioma = "es";

export function fijarIdiomaActual(idioma: Idioma): void {
  actual = idioma;
}

export function idiomaActual(): Idioma {
  return actual;
}

export function traducir(clave: string, parametros: Readonly<Record<string, unknown>> = {}): string {
  const texto = catalogo[actual].get(clave) ?? catalogo.es.get(clave) ?? clave;
  return texto.replace(/\{([A-Za-z0-9_]+)\}/g, (marca, nombre: string) => {
    const valor = parametros[nombre];
    return valor === undefined || valor === null ? marca : String(valor);
  });
}

let reglas: { idioma: Idioma; plural: Intl.PluralRules } | null = null;

// A text that counts `cantidad` things: its singular form, the key followed by ".uno", when the language reads
// the count as one ("1 cuenta", not "1 cuentas") and the catalogue has that form; the key's own text otherwise.
export function traducirCantidad(clave: string, cantidad: number, parametros: Readonly<Record<string, unknown>> = {}): string {
  if (reglas?.idioma !== actual) reglas = { idioma: actual, plural: new Intl.PluralRules(actual) };
  const singular = `${clave}.uno`;
  const uno = reglas.plural.select(cantidad) === "one" && (catalogo[actual].has(singular) || catalogo.es.has(singular));
  return traducir(uno ? singular : clave, parametros);
}
