// The skin and theme the cards are drawn with, as stored; the card view reads them again when either changes.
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
