// The views that an area opens from another area which opens it back, reached through here instead of an import:
// a hand (its detail, the replayer) opens a player's profile, a statistics view whose details list hands. The
// frame registers them when the main script starts (principal/registro_areas.tsx); until then a slot is empty.
import type { ComponentType } from "preact";

export interface PropsPerfilEmergente {
  jugador: string;
  // The name shown, anonymous or not.
  nombre: string;
  esHeroe: boolean;
  oncerrar: () => void;
}

export const abridores: { PerfilJugadorEmergente: ComponentType<PropsPerfilEmergente> | null } = {
  PerfilJugadorEmergente: null,
};
