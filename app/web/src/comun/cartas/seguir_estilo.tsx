// Every card of the window redraws when the skin or theme changes in another window (the mirror's notice) or
// the theme changes in this one (it is applied to the document); the first card mounted reads both again.
import { seguirCambios } from "../../nucleo/espejo";
import { kClaveSkin, kClaveTema, refrescarCartas } from "./estilo";

let usos = 0;
let dejar: (() => void) | null = null;

// The listeners live while at least one card is shown.
export function seguirEstiloCartas(): () => void {
  if (usos++ === 0) {
    const dejarCambios = seguirCambios((clave) => {
      if (clave === kClaveSkin || clave === kClaveTema) refrescarCartas();
    });
    const observador = new MutationObserver(refrescarCartas);
    observador.observe(document.documentElement, { attributes: true, attributeFilter: ["data-tema"] });
    refrescarCartas();
    dejar = () => {
      dejarCambios();
      observador.disconnect();
    };
  }
  return () => {
    if (--usos === 0) {
      dejar?.();
      dejar = null;
    }
  };
}
