// The replayer's table at any step of a hand: what each player has put in, the bets in front of them, the pot
// collected so far, the street and the board; and where seats, bets and chips go on the drawn table. No DOM here.
import { partirCartas } from "../../textos/formatos";
import { type AccionDetalle, type Calle, kCalles, kCartasCalle, kForzadas } from "../detalle/modelo";

export interface EstadoJugadorMesa {
  // Hundredths put in this hand so far.
  puesto: number;
  // In front of him on the current street, not yet in the pot.
  apuesta: number;
  tirado: boolean;
  allIn: boolean;
  // The last action his plate shows; forced bets never do, and a new street clears all but a fold.
  accion: AccionDetalle | null;
}

export interface EstadoMesa {
  jugadores: Map<string, EstadoJugadorMesa>;
  // Collected into the middle: antes and the bets of finished streets.
  bote: number;
  calle: Calle;
  ultima: AccionDetalle | null;
}

const esCalle = (c: string): c is Calle => (kCalles as readonly string[]).includes(c);

// Where a hand opens: every forced bet already posted.
export function pasoInicial(acciones: readonly AccionDetalle[]): number {
  const i = acciones.findIndex((a) => !kForzadas.has(a.tipo));
  return i < 0 ? acciones.length : i;
}

// The table after the first `paso` actions, rebuilt from the start each time so stepping back is exact.
export function estadoMesa(acciones: readonly AccionDetalle[], paso: number): EstadoMesa {
  const estado: EstadoMesa = { jugadores: new Map(), bote: 0, calle: "preflop", ultima: null };
  const de = (nombre: string) => {
    let j = estado.jugadores.get(nombre);
    if (!j) {
      j = { puesto: 0, apuesta: 0, tirado: false, allIn: false, accion: null };
      estado.jugadores.set(nombre, j);
    }
    return j;
  };
  for (const a of acciones.slice(0, Math.max(0, paso))) {
    if (a.calle !== estado.calle && esCalle(a.calle)) {
      for (const j of estado.jugadores.values()) {
        estado.bote += j.apuesta;
        j.apuesta = 0;
        if (j.accion?.tipo !== "fold") j.accion = null;
      }
      estado.calle = a.calle;
    }
    const j = de(a.jugador);
    j.puesto += a.importe;
    if (a.tipo === "ante") estado.bote += a.importe;
    else j.apuesta += a.importe;
    if (a.tipo === "fold") j.tirado = true;
    if (a.allIn) j.allIn = true;
    if (!kForzadas.has(a.tipo)) j.accion = a;
    estado.ultima = a;
  }
  return estado;
}

// The board at that street; the whole of it once the hand is over (an all-in deals what was left).
export function cartasBoard(board: string, calle: Calle, terminada: boolean): string[] {
  const cartas = partirCartas(board).slice(0, 5);
  return terminada ? cartas : cartas.slice(0, kCartasCalle[calle]);
}

// Chips drawn for a bet: one more for every doubling in big blinds, one to six.
export function fichasApuesta(apuesta: number, ciegaGrande: number): number {
  const bb = ciegaGrande > 0 ? ciegaGrande : 1;
  return Math.max(1, Math.min(6, Math.round(Math.log2(apuesta / bb + 1)) + 1));
}

// Seats go clockwise from the bottom centre, where the player at index `h` sits.
export function anguloAsiento(i: number, h: number, n: number): number {
  return Math.PI / 2 + (2 * Math.PI * ((((i - h) % n) + n) % n)) / n;
}

// A point on the ellipse inscribed in the table's box, at scale `r`, in percent of the box.
export function puntoElipse(angulo: number, r: number): { left: number; top: number } {
  return { left: 50 + 50 * r * Math.cos(angulo), top: 50 + 50 * r * Math.sin(angulo) };
}

// Who sits at the bottom: the subject, else the first player.
export function indiceAbajo(nombres: readonly string[], sujeto: string | null): number {
  const i = sujeto === null ? -1 : nombres.indexOf(sujeto);
  return i < 0 ? 0 : i;
}

// Seats counted from the bottom one in seat order: 0 for him, then 1, 2… round the table.
export function pasosDesdeAbajo(i: number, h: number, n: number): number {
  return (((i - h) % n) + n) % n;
}

export type EntradaRegistro = { tipo: "calle"; calle: Calle } | { tipo: "accion"; indice: number; accion: AccionDetalle };

// The action log: each action in order, a street's name before its first one.
export function entradasRegistro(acciones: readonly AccionDetalle[]): EntradaRegistro[] {
  const entradas: EntradaRegistro[] = [];
  let calle: string | null = null;
  acciones.forEach((a, indice) => {
    if (a.calle !== calle && esCalle(a.calle)) entradas.push({ tipo: "calle", calle: a.calle });
    calle = a.calle;
    entradas.push({ tipo: "accion", indice, accion: a });
  });
  return entradas;
}

// Cubic ease-out, for values and moves that arrive.
export const suavizarSalida = (t: number) => 1 - Math.pow(1 - Math.min(1, Math.max(0, t)), 3);
