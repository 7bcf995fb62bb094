// The page's language: chosen once per page load from the choice kept in the settings store with the
// installation's data, so that it outlives the web view's storage and the address the pages come from.
import { espejo } from "../nucleo/espejo";
import { catalogo } from "./catalogo";
import { fijarIdiomaActual } from "./traducir";
import { type Idioma, kIdiomas } from "./tipos";

// Plain text, not JSON: an earlier installation kept it so in the web view's local storage, from where the
// mirror moves it into the store once.
export const kClaveIdioma = "talvex-tracker.idioma.v1";

export const kEleccionesIdioma = ["auto", ...kIdiomas] as const;
export type EleccionIdioma = (typeof kEleccionesIdioma)[number];

// Where the choice is kept: the settings mirror, which the boot script has filled before the main script runs.
export interface AlmacenIdioma {
  getItem(clave: string): string | null;
  guardarYa(clave: string, texto: string): Promise<boolean>;
}

function esEleccion(valor: unknown): valor is EleccionIdioma {
  return (kEleccionesIdioma as readonly unknown[]).includes(valor);
}

export function leerEleccionIdioma(almacen: AlmacenIdioma = espejo): EleccionIdioma {
  try {
    const valor = almacen.getItem(kClaveIdioma);
    return esEleccion(valor) ? valor : "auto";
  } catch {
    return "auto";
  }
}

// The language a choice gives in a web view that reports `idiomaNavegador`.
export function resolverIdioma(eleccion: EleccionIdioma, idiomaNavegador: string | undefined): Idioma {
  const codigo = eleccion === "auto" ? (idiomaNavegador || "es").slice(0, 2).toLowerCase() : eleccion;
  return (kIdiomas as readonly string[]).includes(codigo) && catalogo[codigo as Idioma].size > 0
    ? (codigo as Idioma)
    : "es";
}

export function elegirIdioma(idiomaNavegador: string | undefined, almacen: AlmacenIdioma = espejo): Idioma {
  const idioma = resolverIdioma(leerEleccionIdioma(almacen), idiomaNavegador);
  fijarIdiomaActual(idioma);
  return idioma;
}

// Answers, once it is kept, whether it was; it takes effect when the page loads again.
export function guardarEleccionIdioma(eleccion: EleccionIdioma, almacen: AlmacenIdioma = espejo): Promise<boolean> {
  return almacen.guardarYa(kClaveIdioma, eleccion);
}
