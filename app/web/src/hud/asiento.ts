// Which blocks a seat shows and where each sits relative to the seat.
import { cumpleCondiciones, elegirDisposicion, seMuestraA } from "./consultas_config";
import type { ContextoHud } from "./contexto_hud";
import type { Bloque, ConfigHud, Sitio } from "./modelo";

export function bloquesDeAsiento(config: ConfigHud, jugadores: number, contexto: ContextoHud | undefined): Bloque[] {
  const bloques = elegirDisposicion(config, jugadores)?.bloques ?? [];
  if (!contexto) return bloques;
  if (!seMuestraA(config, contexto.esHeroe)) return [];
  return bloques.filter((b) => cumpleCondiciones(b.condiciones, contexto));
}

export interface SitiosAsiento {
  asiento?: string;
  arrastre?: Sitio;
  pendiente?: Sitio;
}

// The drag position wins over a pending offset, which wins over the one saved for this seat, then the block's own.
export function sitioDeBloque(bloque: Bloque, { asiento, arrastre, pendiente }: SitiosAsiento): Sitio {
  const guardado = asiento !== undefined && Object.hasOwn(bloque.asientos, asiento) ? bloque.asientos[asiento] : undefined;
  const { x, y } = arrastre ?? pendiente ?? guardado ?? bloque;
  return { x, y };
}

// A pending flag, when the host has one, decides; else the block's saved list of seats.
export function ocultoEnAsiento(bloque: Bloque, asiento: string | undefined, pendiente?: boolean): boolean {
  if (pendiente !== undefined) return pendiente;
  return asiento !== undefined && bloque.ocultos.includes(asiento);
}
