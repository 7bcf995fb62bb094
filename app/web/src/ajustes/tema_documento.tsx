// The document carries the window's theme, which the sheet's variables follow; set at once on every change.
import { effect } from "@preact/signals";

import type { Preferencias } from "./preferencias";

// The page's theme colour, its background: the desktop window takes from it the theme of what it draws itself
// for the page (the open list of a select, a date picker).
function colorDelTema(): HTMLMetaElement {
  const existente = document.querySelector<HTMLMetaElement>('meta[name="theme-color"]');
  if (existente) return existente;
  const meta = document.createElement("meta");
  meta.name = "theme-color";
  document.head.append(meta);
  return meta;
}

export function aplicarTemaAlDocumento(preferencias: Pick<Preferencias, "tema">): () => void {
  return effect(() => {
    document.documentElement.dataset.tema = preferencias.tema.value;
    colorDelTema().content = getComputedStyle(document.documentElement).getPropertyValue("--fondo").trim();
  });
}
