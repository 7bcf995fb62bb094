// The hand list that the statistics page and a statistic's detail show in their hands tab. The hands sit above
// the statistics, so the frame registers the list when the main script starts (principal/registro_areas.tsx);
// until then the tab shows nothing.
import type { ComponentType } from "preact";

import type { FiltroEditable } from "../filtros/filtro";

export interface PropsListaManos {
  filtro: FiltroEditable;
  total: number;
  onabrir: (handKey: string, jugador: string) => void;
  ondetalle: (handKey: string, jugador: string) => void;
  // The host has no room for the hand's summary beside the list.
  sinVistaPrevia?: boolean;
}

export const huecoListaManos: {
  Vista: ComponentType<PropsListaManos> | null;
  // Asks the list's first page for a filter before the list is drawn, sharing the request with the list.
  adelantarPrimeraPagina: (filtro: FiltroEditable) => void;
} = { Vista: null, adelantarPrimeraPagina: () => undefined };
