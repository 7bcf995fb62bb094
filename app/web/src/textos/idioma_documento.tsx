// The document's side of the page's language: chosen from the web view's, written to the document's language
// attribute, and a new choice reloads the page, in the window where it was made and in every other one open.
import { type SeguirCambios, seguirCambios } from "../nucleo/espejo";
import { type EleccionIdioma, elegirIdioma, guardarEleccionIdioma, kClaveIdioma, leerEleccionIdioma, resolverIdioma } from "./idioma";
import type { Idioma } from "./tipos";
import { idiomaActual } from "./traducir";

export function elegirIdiomaDelDocumento(): Idioma {
  const idioma = elegirIdioma(navigator.language);
  document.documentElement.lang = idioma;
  return idioma;
}

// `antes` runs just before the reload, when there is one. The reload waits for the store to hold the choice:
// the page that starts again reads it from there.
export async function cambiarIdioma(eleccion: EleccionIdioma, antes?: () => void): Promise<void> {
  if (!(await guardarEleccionIdioma(eleccion))) return;
  antes?.();
  location.reload();
}

// The other windows hear the choice through the mirror's storage event (or the web view's own, while the
// store cannot be reached) and reload when it gives them another language. Gives back the removal.
export function seguirIdiomaDeOtraVentana(
  recargar: () => void = () => location.reload(),
  seguir: SeguirCambios = seguirCambios,
): () => void {
  return seguir((clave) => {
    if (clave !== null && clave !== kClaveIdioma) return;
    if (resolverIdioma(leerEleccionIdioma(), navigator.language) !== idiomaActual()) recargar();
  });
}
