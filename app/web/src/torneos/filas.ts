// The back end's tournament rows, read field by field: a missing or wrong field takes its neutral value, so a
// short or odd answer never breaks the tables built from it.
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

type Registro = Record<string, unknown>;

const esRegistro = (v: unknown): v is Registro => typeof v === "object" && v !== null && !Array.isArray(v);
const numero = (v: unknown): number => (typeof v === "number" && Number.isFinite(v) ? v : 0);
const numeroONulo = (v: unknown): number | null => (typeof v === "number" && Number.isFinite(v) ? v : null);
const texto = (v: unknown): string => (typeof v === "string" ? v : "");

function lista<T>(valor: unknown, leer: (r: Registro) => T): T[] {
  return Array.isArray(valor) ? valor.filter(esRegistro).map(leer) : [];
}

export const leerFilasTorneo = (valor: unknown): FilaTorneo[] =>
  lista(valor, (r) => ({
    torneoKey: texto(r.torneoKey),
    sala: texto(r.sala),
    inicioUtc: numero(r.inicioUtc),
    finUtc: numero(r.finUtc),
    buyin: numero(r.buyin),
    fee: numero(r.fee),
    bote: numero(r.bote),
    premio: numero(r.premio),
    jugadores: numero(r.jugadores),
    tipoMesa: texto(r.tipoMesa),
    puesto: numero(r.puesto),
    manos: numero(r.manos),
  }));

const leerPar = (v: unknown): ParContadores =>
  Array.isArray(v) ? [numero(v[0]), numero(v[1])] : [0, 0];

export const leerFilasManosTorneo = (valor: unknown): FilaManosTorneo[] =>
  lista(valor, (r) => ({
    torneoKey: texto(r.torneoKey),
    manos: numero(r.manos),
    netoBb: numero(r.netoBb),
    netoEvBb: numero(r.netoEvBb),
    ganadas: numero(r.ganadas),
    showdowns: numero(r.showdowns),
    ganadasShowdown: numero(r.ganadasShowdown),
    agresivasPost: numero(r.agresivasPost),
    callsPost: numero(r.callsPost),
    neto: numero(r.neto),
    netoEv: numero(r.netoEv),
    contadores: Array.isArray(r.contadores) ? r.contadores.map(leerPar) : [],
  }));

export const leerFilasInformeTorneos = (valor: unknown): FilaInformeTorneos[] =>
  lista(valor, (r) => ({
    grupo: typeof r.grupo === "string" ? r.grupo : null,
    torneos: numero(r.torneos),
    coste: numero(r.coste),
    premios: numero(r.premios),
    enPremios: numero(r.enPremios),
    puestoMedio: numero(r.puestoMedio),
    beneficio: numero(r.beneficio),
    roi: numeroONulo(r.roi),
    itm: numeroONulo(r.itm),
    torneosConManos: numero(r.torneosConManos),
    fichas: numero(r.fichas),
    fichasEv: numero(r.fichasEv),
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
