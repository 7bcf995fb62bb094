// The names of the columns the players view sorts, shows and bounds: the fixed ones, the statistics of the
// catalogue, positions and the spot's figures.
import { traducir } from "../../textos";
import { type EntradaEstadistica, kColumnasSpot, type TipoColumnaCondicion } from "./modelo";

// A unit, the same in every language.
export const kBb100 = "bb/100";

const kTextosFijos: Record<string, () => string> = {
  jugador: () => traducir("jugadores.col.jugador"),
  manos: () => traducir("jugadores.col.manos"),
  torneos: () => traducir("jugadores.col.torneos"),
  neto_bb: () => traducir("jugadores.col.netoBb"),
  bb100: () => kBb100,
  bb100_ev: () => traducir("jugadores.col.bb100Ev"),
  dif_ev: () => traducir("jugadores.col.difEv"),
  manos_contigo: () => traducir("jugadores.col.manosContigo"),
  ganado_heroe: () => traducir("jugadores.col.ganadoHeroe"),
};

const nombreEstadistica = (catalogo: readonly EntradaEstadistica[], codigo: string) =>
  catalogo.find((e) => e.codigo === codigo)?.nombre ?? codigo.toUpperCase();

// "VPIP − PFR" with the catalogue's names.
export function nombreVpipPfr(catalogo: readonly EntradaEstadistica[]): string {
  return `${nombreEstadistica(catalogo, "vpip")} − ${nombreEstadistica(catalogo, "pfr")}`;
}

export function nombreCampoSpot(campo: (typeof kColumnasSpot)[number]): string {
  return traducir(`jugadores.spot.${campo}`);
}

export function nombreColumnaCondicion(c: TipoColumnaCondicion, catalogo: readonly EntradaEstadistica[]): string {
  switch (c.tipo) {
    case "fija":
      return c.clave === "vpip_pfr" ? nombreVpipPfr(catalogo) : (kTextosFijos[c.clave]?.() ?? c.clave);
    case "estadistica":
      return `${c.nombre} %`;
    case "posicion":
      return `${c.posicion} ${c.ev ? traducir("jugadores.col.bb100Ev") : kBb100}`;
    case "spot":
      return nombreCampoSpot(c.campo);
  }
}

export function nombreColumnaFija(clave: string): string {
  return kTextosFijos[clave]?.() ?? clave;
}
