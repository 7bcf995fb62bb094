// A small catalogue (with the streets of the bet sizes it knows) and custom statistics defined by filters, for the
// tests that place such statistics on a street under a page's filter.
import { type EstadisticaPropia, nuevaPropia } from "../../../src/estadisticas/propias";
import { type FiltroEditable, filtroPorDefecto } from "../../../src/filtros/filtro";

export const catalogo = [
  { codigo: "vpip", nombre: "VPIP", calleTamano: null },
  { codigo: "pfr", nombre: "PFR", calleTamano: 0 },
  { codigo: "cbet_f", nombre: "C-Bet", calleTamano: 1 },
  { codigo: "fcbet_f", nombre: "Fold to C-Bet", calleTamano: null },
];

// Hero's page filter with these changes.
export const filtro = (cambios: Partial<FiltroEditable> = {}): FiltroEditable => ({ ...filtroPorDefecto("Hero"), ...cambios });

export const propiaFiltros = (id: string, oportunidad: Partial<FiltroEditable>, hecho: Partial<FiltroEditable>): EstadisticaPropia => ({
  ...nuevaPropia("filtros"), id, nombre: id, oportunidad: filtro({ ...oportunidad, jugador: "" }), hecho: filtro({ ...hecho, jugador: "" }),
});
