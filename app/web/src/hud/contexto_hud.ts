// What a host tells the HUD model about the player being drawn and, at a table, what the host adds: who he is at
// this hand, his marker, the note actions, and the popups' design, filter and mode (without them neither hover
// popups nor popup layouts open).
import type { TipoAutomatico } from "../jugadores/marcas/modelo";
import type { ConfigHud } from "./modelo";
import type { FiltroHudDto, ModoHud } from "./opciones";

export interface PopupsMesa {
  config: ConfigHud;
  filtro: FiltroHudDto | null;
  modo: ModoHud;
}

export interface ContextoMesa {
  jugador: string;
  handKey: string | null;
  tieneNota: boolean;
  marcador: string | null;
  tipo: TipoAutomatico | "";
  colorMarcador: string | null;
  abrirNota: () => void;
  abrirNotasJugador: () => void;
  oncambioMarcador?: (marcador: string | null) => void;
  popups?: PopupsMesa;
}

// What a host tells the model about the player being drawn; at a table also the `mesa` part.
export interface ContextoHud {
  esHeroe: boolean;
  posicion: string | null;
  posicionHeroe: string | null;
  manos: number;
  stackBb: number | null;
  enReplayer: boolean;
  mesa?: ContextoMesa;
}
