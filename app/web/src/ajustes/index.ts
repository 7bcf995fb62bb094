// The window's one preferences state, built when the main script loads, before any view is mounted.
import { crearPreferencias } from "./preferencias";

export const preferencias = crearPreferencias();
export type { FiltroGuardado, Paleta, Preferencias, SkinCartas, Tema } from "./preferencias";
