// The live table: what the back end tells an overlay window of its table, and where each seat sits on the
// window's ellipse.
import { esObjeto } from "../../comun/lectura";
import type { ModoHud } from "../opciones";

export interface SentadoVivo {
  jugador: string;
  asiento: number;
  esHeroe: boolean;
  stackBb: number | null;
  posicion: string | null;
}

export interface ManoVivo {
  handKey: string;
  inicioUtc: number | null;
  modo: ModoHud;
  maxJugadores: number;
  sentados: SentadoVivo[];
}

export interface MesaHudVivo {
  sala: string;
  mesa: string;
  ultima: ManoVivo | null;
}

export interface AsientoColocado {
  jugador: string;
  desdeHeroe: number;
  // Percent of the window's width and height, y downwards.
  x: number;
  y: number;
}

const kRadioX = 0.42;
const kRadioY = 0.38;
const kMaxAsientos = 10;

const texto = (v: unknown) => (typeof v === "string" ? v : "");
const numero = (v: unknown) => (typeof v === "number" && Number.isFinite(v) ? v : null);

function leerSentado(valor: unknown): SentadoVivo[] {
  if (!esObjeto(valor) || typeof valor.jugador !== "string" || valor.jugador === "") return [];
  const asiento = valor.asiento;
  if (typeof asiento !== "number" || !Number.isInteger(asiento)) return [];
  return [
    {
      jugador: valor.jugador,
      asiento,
      esHeroe: valor.esHeroe === true,
      stackBb: numero(valor.stackBb),
      posicion: typeof valor.posicion === "string" ? valor.posicion : null,
    },
  ];
}

function leerMano(valor: unknown): ManoVivo | null {
  if (!esObjeto(valor) || typeof valor.handKey !== "string" || valor.handKey === "") return null;
  const max = valor.maxJugadores;
  return {
    handKey: valor.handKey,
    inicioUtc: numero(valor.inicioUtc),
    modo: valor.modo === "torneo" ? "torneo" : "cash",
    maxJugadores: typeof max === "number" && Number.isInteger(max) && max >= 2 && max <= kMaxAsientos ? max : 0,
    sentados: (Array.isArray(valor.sentados) ? valor.sentados : []).flatMap(leerSentado).slice(0, kMaxAsientos),
  };
}

// Null for anything that is not a table.
export function leerMesaHudVivo(valor: unknown): MesaHudVivo | null {
  if (!esObjeto(valor)) return null;
  return { sala: texto(valor.sala), mesa: texto(valor.mesa), ultima: leerMano(valor.ultima) };
}

// The hero at the bottom centre, the other seats clockwise from him; in seat order.
export function colocarAsientos(sentados: readonly SentadoVivo[], asientos: number): AsientoColocado[] {
  const n = Math.max(asientos, sentados.length, 2);
  const orden = [...sentados].sort((a, b) => a.asiento - b.asiento);
  const caben = orden.every((s) => s.asiento >= 1 && s.asiento <= n);
  const indice = (s: SentadoVivo, k: number) => (caben ? s.asiento - 1 : k);
  const k = orden.findIndex((s) => s.esHeroe);
  const heroe = k < 0 ? 0 : indice(orden[k], k);
  return orden.map((s, i) => {
    const pasos = (((indice(s, i) - heroe) % n) + n) % n;
    const angulo = Math.PI / 2 + (2 * Math.PI * pasos) / n;
    return {
      jugador: s.jugador,
      desdeHeroe: pasos,
      x: 50 + 100 * kRadioX * Math.cos(angulo),
      y: 50 + 100 * kRadioY * Math.sin(angulo),
    };
  });
}
