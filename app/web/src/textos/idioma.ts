// The page's language: chosen once per page load from the web view's own local storage (never mirrored to the
// store, so each installation keeps its own).
import { kClaveIdioma } from "../nucleo/almacen_espejo";
import { catalogo } from "./catalogo";
import { fijarIdiomaActual } from "./traducir";
import { type Idioma, kIdiomas } from "./tipos";

export { kClaveIdioma };

export const kEleccionesIdioma = ["auto", ...kIdiomas] as const;
export type EleccionIdioma = (typeof kEleccionesIdioma)[number];

function esEleccion(valor: unknown): valor is EleccionIdioma {
  return (kEleccionesIdioma as readonly unknown[]).includes(valor);
}

export function leerEleccionIdioma(): EleccionIdioma {
  try {
    const valor = localStorage.getItem(kClaveIdioma);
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

export function elegirIdioma(idiomaNavegador: string | undefined): Idioma {
  const idioma = resolverIdioma(leerEleccionIdioma(), idiomaNavegador);
  fijarIdiomaActual(idioma);
  return idioma;
}

// Answers whether the choice was kept; it takes effect when the page loads again.
export function guardarEleccionIdioma(eleccion: EleccionIdioma): boolean {
  try {
    localStorage.setItem(kClaveIdioma, eleccion);
    return true;
  } catch (error) {
    console.error("idioma", error);
    return false;
  }
}
