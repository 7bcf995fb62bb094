// What the back end says of the live HUD: whether the rooms allow it yet, whether it is on, on how many tables,
// and whether this system can draw over a poker client at all.
import { esObjeto } from "../comun/lectura";

export interface EstadoHudVivo {
  bloqueado: boolean;
  activo: boolean;
  mesas: number;
  disponible: boolean;
}

// Null for an answer that is not the state; a missing flag reads as the safer value.
export function leerEstadoHudVivo(valor: unknown): EstadoHudVivo | null {
  if (!esObjeto(valor)) return null;
  const mesas = valor.mesas;
  return {
    bloqueado: valor.bloqueado !== false,
    activo: valor.activo === true,
    mesas: typeof mesas === "number" && Number.isInteger(mesas) && mesas >= 0 ? mesas : 0,
    disponible: valor.disponible === true,
  };
}
