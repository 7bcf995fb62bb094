// What a table host adds to a player's context: who he is at this hand, his marker, the note actions, and the
// popups' design, filter and mode (without them neither hover popups nor popup layouts open).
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
