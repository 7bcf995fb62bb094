// The document's side of the page's language: chosen from the web view's, written to the document's language
// attribute, and a new choice reloads the page.
import { type EleccionIdioma, elegirIdioma, guardarEleccionIdioma } from "./idioma";
import type { Idioma } from "./tipos";

export function elegirIdiomaDelDocumento(): Idioma {
  const idioma = elegirIdioma(navigator.language);
  document.documentElement.lang = idioma;
  return idioma;
}

// Only this window reloads; the others keep their language until they are reloaded or reopened. `antes` runs
// just before the reload, when there is one.
export function cambiarIdioma(eleccion: EleccionIdioma, antes?: () => void): void {
  if (!guardarEleccionIdioma(eleccion)) return;
  antes?.();
  location.reload();
}
