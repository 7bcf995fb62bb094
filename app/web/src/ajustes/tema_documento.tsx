// The document carries the window's theme, which the sheet's variables follow; set at once on every change.
import { effect } from "@preact/signals";

import type { Preferencias } from "./preferencias";

export function aplicarTemaAlDocumento(preferencias: Pick<Preferencias, "tema">): () => void {
  return effect(() => {
    document.documentElement.dataset.tema = preferencias.tema.value;
  });
}
