// The back end's tournament rows, read field by field: a missing or wrong field takes its neutral value, so a
// short or odd answer never breaks the tables built from it.
import { esObjeto, numeroOCero, numeroONulo, type Objeto, textoOVacio } from "../comun/lectura";
import type { ParContadores } from "../estadisticas/propias";

export interface FilaTorneo {
  torneoKey: string;
  sala: string;
  inicioUtc: number;
  finUtc: number;
  buyin: number;
  fee: number;
  bote: number;
  premio: number;
  jugadores: number;
  tipoMesa: string;
  puesto: number;
  manos: number;
}

export interface FilaManosTorneo {
  torneoKey: string;
  manos: number;
  netoBb: number;
  netoEvBb: number;
  ganadas: number;
  showdowns: number;
  ganadasShowdown: number;
  agresivasPost: number;
  callsPost: number;
  neto: number;
  netoEv: number;
  contadores: ParContadores[];
}

export interface FilaInformeTorneos {
  grupo: string | null;
  torneos: number;
  coste: number;
  premios: number;
  enPremios: number;
  puestoMedio: number;
  beneficio: number;
  roi: number | null;
  itm: number | null;
  torneosConManos: number;
  fichas: number;
  fichasEv: number;
  fichasPorTorneo: number | null;
  chipev: number | null;
  chipevStack: number | null;
  rakeStack: number | null;
}

// [n, cumulative profit, cumulative EV-adjusted profit], hundredths.
export type PuntoGraficaTorneos = readonly [number, number, number];


function lista<T>(valor: unknown, leer: (r: Objeto) => T): T[] {
  return Array.isArray(valor) ? valor.filter(esObjeto).map(leer) : [];
}

export const leerFilasTorneo = (valor: unknown): FilaTorneo[] =>
  lista(valor, (r) => ({
    torneoKey: textoOVacio(r.torneoKey),
    sala: textoOVacio(r.sala),
    inicioUtc: numeroOCero(r.inicioUtc),
    finUtc: numeroOCero(r.finUtc),
    buyin: numeroOCero(r.buyin),
    fee: numeroOCero(r.fee),
    bote: numeroOCero(r.bote),
    premio: numeroOCero(r.premio),
    jugadores: numeroOCero(r.jugadores),
    tipoMesa: textoOVacio(r.tipoMesa),
    puesto: numeroOCero(r.puesto),
    manos: numeroOCero(r.manos),
  }));

const leerPar = (v: unknown): ParContadores =>
  Array.isArray(v) ? [numeroOCero(v[0]), numeroOCero(v[1])] : [0, 0];

export const leerFilasManosTorneo = (valor: unknown): FilaManosTorneo[] =>
  lista(valor, (r) => ({
    torneoKey: textoOVacio(r.torneoKey),
    manos: numeroOCero(r.manos),
    netoBb: numeroOCero(r.netoBb),
    netoEvBb: numeroOCero(r.netoEvBb),
    ganadas: numeroOCero(r.ganadas),
    showdowns: numeroOCero(r.showdowns),
    ganadasShowdown: numeroOCero(r.ganadasShowdown),
    agresivasPost: numeroOCero(r.agresivasPost),
    callsPost: numeroOCero(r.callsPost),
    neto: numeroOCero(r.neto),
    netoEv: numeroOCero(r.netoEv),
    contadores: Array.isArray(r.contadores) ? r.contadores.map(leerPar) : [],
  }));

export const leerFilasInformeTorneos = (valor: unknown): FilaInformeTorneos[] =>
  lista(valor, (r) => ({
    grupo: typeof r.grupo === "string" ? r.grupo : null,
    torneos: numeroOCero(r.torneos),
    coste: numeroOCero(r.coste),
    premios: numeroOCero(r.premios),
    enPremios: numeroOCero(r.enPremios),
    puestoMedio: numeroOCero(r.puestoMedio),
    beneficio: numeroOCero(r.beneficio),
    roi: numeroONulo(r.roi),
    itm: numeroONulo(r.itm),
    torneosConManos: numeroOCero(r.torneosConManos),
    fichas: numeroOCero(r.fichas),
    fichasEv: numeroOCero(r.fichasEv),
    fichasPorTorneo: numeroONulo(r.fichasPorTorneo),
    chipev: numeroONulo(r.chipev),
    chipevStack: numeroONulo(r.chipevStack),
    rakeStack: numeroONulo(r.rakeStack),
  }));

export function leerPuntosGraficaTorneos(valor: unknown): PuntoGraficaTorneos[] {
  if (!Array.isArray(valor)) return [];
  return valor
    .filter((p): p is number[] => Array.isArray(p) && p.length >= 3 && p.slice(0, 3).every((x) => typeof x === "number" && Number.isFinite(x)))
    .map((p): PuntoGraficaTorneos => [p[0], p[1], p[2]]);
}
