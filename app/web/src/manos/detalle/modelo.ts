// One hand as the detail reads it: the record read from the back end's answer, whose eyes it is seen through,
// the players' order and names, the streets told as phrases and the block that closes the hand. No DOM here.
import { esObjeto, numeroOCero, numeroONulo, textoONulo, textoOVacio } from "../../comun/lectura";
import type { TipoAutomatico } from "../../jugadores/marcas/modelo";
import { formatoNumero, partirCartas } from "../../textos/formatos";
import { traducir } from "../../textos/traducir";

export interface JugadorDetalle {
  nombre: string;
  asiento: number;
  posicion: string | null;
  stack: number;
  // Two-character card codes one after the other; "" when none were seen.
  cartas: string;
  esHeroe: boolean;
  ganado: number;
  neto: number;
  jugada: string | null;
  manosJugador: number;
  vpip: number | null;
  pfr: number | null;
  tipo: TipoAutomatico | null;
  marcador: string | null;
  // Share of the pot his cards were worth when the money went in (0..1), null without an all-in.
  equityAllin: number | null;
  netoEv: number;
}

export interface AccionDetalle {
  calle: string;
  jugador: string;
  tipo: string;
  importe: number;
  totalCalle: number;
  allIn: boolean;
}

export interface DetalleMano {
  handKey: string;
  inicioUtc: number | null;
  mesa: string;
  ciegaPequena: number;
  ciegaGrande: number;
  ante: number;
  board: string;
  // The final pot, in hundredths.
  bote: number;
  torneo: boolean;
  maxJugadores: number;
  etiquetas: number[];
  nota: string | null;
  jugadores: JugadorDetalle[];
  acciones: AccionDetalle[];
}

const kTipos: readonly string[] = ["reg", "fish", "nuevo", "heroe"];

function leerJugador(v: unknown): JugadorDetalle | null {
  if (!esObjeto(v) || typeof v.nombre !== "string") return null;
  return {
    nombre: v.nombre,
    asiento: numeroOCero(v.asiento),
    posicion: textoONulo(v.posicion),
    stack: numeroOCero(v.stack),
    cartas: textoOVacio(v.cartas),
    esHeroe: v.esHeroe === true,
    ganado: numeroOCero(v.ganado),
    neto: numeroOCero(v.neto),
    jugada: textoONulo(v.jugada),
    manosJugador: numeroOCero(v.manosJugador),
    vpip: numeroONulo(v.vpip),
    pfr: numeroONulo(v.pfr),
    tipo: typeof v.tipo === "string" && kTipos.includes(v.tipo) ? (v.tipo as TipoAutomatico) : null,
    marcador: textoONulo(v.marcador),
    equityAllin: numeroONulo(v.equityAllin),
    netoEv: numeroOCero(v.netoEv),
  };
}

function leerAccion(v: unknown): AccionDetalle | null {
  if (!esObjeto(v)) return null;
  return {
    calle: textoOVacio(v.calle),
    jugador: textoOVacio(v.jugador),
    tipo: textoOVacio(v.tipo),
    importe: numeroOCero(v.importe),
    totalCalle: numeroOCero(v.totalCalle),
    allIn: v.allIn === true,
  };
}

const lista = <T>(v: unknown, leer: (x: unknown) => T | null): T[] =>
  Array.isArray(v) ? v.map(leer).filter((x): x is T => x !== null) : [];

// null when the answer is not a hand (the back end's null for a hand no longer stored).
export function leerDetalle(v: unknown): DetalleMano | null {
  if (!esObjeto(v) || typeof v.handKey !== "string") return null;
  return {
    handKey: v.handKey,
    inicioUtc: numeroONulo(v.inicioUtc),
    mesa: textoOVacio(v.mesa),
    ciegaPequena: numeroOCero(v.ciegaPequena),
    ciegaGrande: numeroOCero(v.ciegaGrande),
    ante: numeroOCero(v.ante),
    board: textoOVacio(v.board),
    bote: numeroOCero(v.bote),
    torneo: v.torneo === true,
    maxJugadores: numeroOCero(v.maxJugadores),
    etiquetas: Array.isArray(v.etiquetas) ? v.etiquetas.filter((e): e is number => Number.isInteger(e)) : [],
    nota: textoONulo(v.nota),
    jugadores: lista(v.jugadores, leerJugador),
    acciones: lista(v.acciones, leerAccion),
  };
}

// The player the hand is seen from: the one asked for when he played it, else the hero, else nobody.
export function sujetoDeMano(mano: DetalleMano, sujeto: string | null): string | null {
  if (sujeto !== null && mano.jugadores.some((j) => j.nombre === sujeto)) return sujeto;
  return mano.jugadores.find((j) => j.esHeroe)?.nombre ?? null;
}

// With anonymous names the subject is "Hero" and everyone else his position, or his seat without one.
export function nombreVisible(jugador: JugadorDetalle, sujeto: string | null, anonimos: boolean): string {
  if (!anonimos) return jugador.nombre;
  if (jugador.nombre === sujeto) return "Hero";
  return jugador.posicion ?? traducir("detalleMano.asiento", { n: jugador.asiento });
}

// The table read in the order of play: from the player after the big blind round to the big blind.
export function rotarJugadores<T extends { posicion: string | null }>(jugadores: readonly T[]): T[] {
  const bb = jugadores.findIndex((j) => j.posicion === "BB");
  if (bb < 0) return [...jugadores];
  return [...jugadores.slice(bb + 1), ...jugadores.slice(0, bb + 1)];
}

export const kCalles = ["preflop", "flop", "turn", "river"] as const;
export type Calle = (typeof kCalles)[number];
export const kCartasCalle: Readonly<Record<Calle, number>> = { preflop: 0, flop: 3, turn: 4, river: 5 };
// The forced bets: posted before anyone decides.
export const kForzadas: ReadonlySet<string> = new Set(["ante", "sb", "bb"]);

export type Frase =
  | { tipo: "folds"; n: number }
  | { tipo: "accion"; jugador: string; accion: AccionDetalle; sujeto: boolean };

export interface CalleContada {
  calle: Calle;
  jugadores: number;
  // Hundredths put in before the street; what the head shows after preflop.
  bote: number;
  // Preflop: the subject's hole cards; later: the board so far.
  cartas: string[];
  frases: Frase[];
}

// The phrases of one street: the other players' folds counted together until someone else acts.
function frasesCalle(acciones: readonly AccionDetalle[], sujeto: string | null): Frase[] {
  const frases: Frase[] = [];
  let folds = 0;
  const vaciar = () => {
    if (folds > 0) frases.push({ tipo: "folds", n: folds });
    folds = 0;
  };
  for (const a of acciones) {
    if (kForzadas.has(a.tipo)) continue;
    if (a.tipo === "fold" && a.jugador !== sujeto) {
      folds += 1;
      continue;
    }
    vaciar();
    frases.push({ tipo: "accion", jugador: a.jugador, accion: a, sujeto: sujeto !== null && a.jugador === sujeto });
  }
  vaciar();
  return frases;
}

// Street by street until the hand stopped: a later street is told while it has actions or its cards were
// dealt (an all-in before the river still shows the rest of the board).
export function contarCalles(mano: DetalleMano, sujeto: string | null): CalleContada[] {
  const board = partirCartas(mano.board);
  const cartasSujeto = partirCartas(mano.jugadores.find((j) => j.nombre === sujeto)?.cartas ?? "");
  const calles: CalleContada[] = [];
  const retirados = new Set<string>();
  let bote = 0;
  for (const calle of kCalles) {
    const acciones = mano.acciones.filter((a) => a.calle === calle);
    if (calle !== "preflop" && acciones.length === 0 && board.length < kCartasCalle[calle]) break;
    calles.push({
      calle,
      jugadores: mano.jugadores.filter((j) => !retirados.has(j.nombre)).length,
      bote,
      cartas: calle === "preflop" ? cartasSujeto : board.slice(0, kCartasCalle[calle]),
      frases: frasesCalle(acciones, sujeto),
    });
    for (const a of acciones) {
      bote += a.importe;
      if (a.tipo === "fold") retirados.add(a.jugador);
    }
  }
  return calles;
}

// The amount an action's text names: the street total a raise goes to, else what was put in.
export const cantidadAccion = (a: AccionDetalle) => (a.tipo === "raise" ? a.totalCalle : a.importe);

// Two known cards: "??" and a lone card do not count.
export const cartasConocidas = (cartas: string) => cartas.length === 4 && !cartas.includes("?");

export interface CierreMano {
  titulo: "showdown" | "resultado";
  jugadores: JugadorDetalle[];
}

// The hand's end: the showdown when two or more players still in showed their cards; else who won, and the
// subject.
export function cierreMano(mano: DetalleMano, sujeto: string | null): CierreMano {
  const retirados = new Set(mano.acciones.filter((a) => a.tipo === "fold").map((a) => a.jugador));
  const orden = rotarJugadores(mano.jugadores);
  const mostrados = orden.filter((j) => !retirados.has(j.nombre) && cartasConocidas(j.cartas));
  if (mostrados.length >= 2) return { titulo: "showdown", jugadores: mostrados };
  return { titulo: "resultado", jugadores: orden.filter((j) => j.ganado > 0 || (sujeto !== null && j.nombre === sujeto)) };
}

// "25/18": VPIP and PFR with no decimals; a side without a value shows the dash.
export const textoVpipPfr = (vpip: number | null, pfr: number | null) => `${formatoNumero(vpip, 0)}/${formatoNumero(pfr, 0)}`;
