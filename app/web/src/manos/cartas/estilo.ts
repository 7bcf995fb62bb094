// The skin and theme the cards are drawn with, as stored. Every card of the window redraws when either
// changes in another window (the mirror's storage event) or the theme changes in this one (it is applied to
// the document); the first card mounted reads both again.
import { signal } from "@preact/signals";

import { almacenEspejo } from "../../nucleo/espejo";
import { elegirJuego, type JuegoCartas } from "./modelo";

export const kClaveSkin = "talvex-tracker.skin-cartas.v1";
export const kClaveTema = "talvex-tracker.tema.v1";

function leerClave(clave: string): unknown {
  try {
    return JSON.parse(almacenEspejo.getItem(clave) ?? "null");
  } catch {
    return null;
  }
}

export function temaGuardado(): unknown {
  return leerClave(kClaveTema);
}

function leer(): JuegoCartas {
  return elegirJuego(leerClave(kClaveSkin), leerClave(kClaveTema));
}

export const juegoCartas = signal<JuegoCartas>(leer());
// Bumped on every change of theme, for the cards drawn in a skin of their own (the settings' samples).
export const temaCartas = signal<unknown>(temaGuardado());

export function refrescarCartas(): void {
  juegoCartas.value = leer();
  temaCartas.value = temaGuardado();
}

let usos = 0;
let dejar: (() => void) | null = null;

// The listeners live while at least one card is shown.
export function seguirEstiloCartas(): () => void {
  if (usos++ === 0) {
    const alGuardar = (e: Event) => {
      const clave = (e as StorageEvent).key;
      if (clave === kClaveSkin || clave === kClaveTema) refrescarCartas();
    };
    window.addEventListener("storage", alGuardar);
    const observador = new MutationObserver(refrescarCartas);
    observador.observe(document.documentElement, { attributes: true, attributeFilter: ["data-tema"] });
    refrescarCartas();
    dejar = () => {
      window.removeEventListener("storage", alGuardar);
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
