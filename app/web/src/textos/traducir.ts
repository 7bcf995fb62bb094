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
