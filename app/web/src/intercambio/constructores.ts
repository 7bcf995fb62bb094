// The tracker's own data turned into interchange objects; every builder ends in the format's validators.
import { type Objeto, TalvexFormato } from "./formato-talvex";

export class ErrorIntercambio extends Error {
  readonly codigo: string;

  constructor(codigo: string) {
    super("intercambio: " + codigo);
    this.name = "ErrorIntercambio";
    this.codigo = codigo;
  }
}

const kMaxNombreRango = 200;

export function recortarNombre(texto: string): string {
  const caracteres = [...texto];
  return caracteres.length > kMaxNombreRango ? caracteres.slice(0, kMaxNombreRango - 1).join("") + "…" : texto;
}

function recortar(texto: string, maximo: number): string {
  return [...texto].slice(0, maximo).join("");
}

// The code, or null when it is longer than the limit.
export function codigoIntercambio(objeto: unknown, limite: number = TalvexFormato.MAX_HASH): string | null {
  const codigo = TalvexFormato.codificar(objeto);
  return codigo.length > limite ? null : codigo;
}

// A card text read as a hand's two cards; anything else ("??", one card, a broken text) means no cards.
export function dosCartas(texto: unknown): string[] | null {
  try {
    const cartas = TalvexFormato.leerCartas(texto, 2);
    return cartas.length === 2 ? cartas : null;
  } catch {
    return null;
  }
}

function cartasDeTexto(texto: unknown, limite: number): string[] {
  try {
    return TalvexFormato.leerCartas(texto, limite);
  } catch {
    return [];
  }
}

// Percentages by hand class become weights in steps of 0.001.
export function rangoDeEstadistica(
  porcentajes: Iterable<readonly [string, number]>,
  nombre: string,
  origen: Readonly<Record<string, unknown>> = {},
): Objeto {
  const manos: Record<string, number> = {};
  for (const [mano, porcentaje] of porcentajes) {
    if (!Number.isFinite(porcentaje)) continue;
    const peso = Math.round(Math.min(100, Math.max(0, porcentaje)) * 10) / 1000;
    if (peso > 0) manos[mano] = peso;
  }
  if (Object.keys(manos).length === 0) throw new ErrorIntercambio("rango_vacio");
  return TalvexFormato.crearRango(manos, { nombre: recortarNombre(nombre), origen: { app: "tracker", ...origen } });
}

// The range stands as the opponent; the first player is left open.
export function paqueteCalcRango(rango: unknown): Objeto {
  return TalvexFormato.validarPaquete({ talvex: "calc", v: TalvexFormato.VERSION, jugadores: [null, rango], board: [] });
}

export function paqueteCalcMano(heroe: unknown, board: readonly string[], rivales: readonly unknown[]): Objeto {
  const mias = dosCartas(heroe);
  if (mias === null) throw new ErrorIntercambio("sin_cartas");
  const conocidas = rivales
    .map(dosCartas)
    .filter((c): c is string[] => c !== null)
    .slice(0, 2);
  const otros = conocidas.length > 0 ? conocidas.map((mano) => ({ mano })) : [null];
  return TalvexFormato.validarPaquete({
    talvex: "calc",
    v: TalvexFormato.VERSION,
    jugadores: [{ mano: mias }, ...otros],
    board: [...board],
  });
}

// The fields of a `detalle_mano` answer that the hand object reads.
export interface JugadorDetalle {
  nombre: string;
  asiento: number;
  posicion: string | null;
  stack: number;
  cartas: string | null;
  neto: number;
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
  inicioUtc: number;
  ciegaPequena: number;
  ciegaGrande: number;
  ante: number;
  board: string;
  torneo: boolean;
  jugadores: JugadorDetalle[];
  acciones: AccionDetalle[];
  nota?: string | null;
}

const kCalles: Readonly<Record<string, string>> = { preflop: "pre", flop: "flop", turn: "turn", river: "river" };

const unidades = (centesimas: number) => Math.round(centesimas) / 100;
const dosDecimales = (valor: number) => Math.round(valor * 100) / 100;

function accionIntercambio(a: AccionDetalle, jugador: number): Objeto | null {
  const calle = kCalles[a.calle];
  if (calle === undefined || a.tipo === "ante") return null;
  if (a.tipo === "sb" || a.tipo === "bb") return { calle, jugador, tipo: "post", cantidad: unidades(a.importe) };
  if (a.tipo === "fold" || a.tipo === "check") return { calle, jugador, tipo: a.tipo };
  if (a.allIn) return { calle, jugador, tipo: "allin", cantidad: unidades(a.totalCalle) };
  const cantidad = a.tipo === "raise" ? a.totalCalle : a.importe;
  return { calle, jugador, tipo: a.tipo, cantidad: unidades(cantidad) };
}

function fechaIso(segundos: number): string {
  return new Date(segundos * 1000).toISOString().replace(/\.\d{3}Z$/, "Z");
}

export function manoIntercambioDeDetalle(
  detalle: DetalleMano,
  nombres: Readonly<Record<string, string>>,
  sujeto: string | null,
): Objeto {
  const indices = new Map(detalle.jugadores.map((j, i) => [j.nombre, i]));
  const jugadores = detalle.jugadores.map((j) => {
    const jugador: Objeto = {
      pos: recortar(j.posicion ?? "S" + j.asiento, 8),
      stack: unidades(j.stack),
    };
    const nombre = recortar(nombres[j.nombre] ?? j.nombre, 60);
    if (nombre !== "") jugador.nombre = nombre;
    const cartas = dosCartas(j.cartas);
    if (cartas !== null) jugador.cartas = cartas;
    if (sujeto !== null && j.nombre === sujeto) jugador.heroe = true;
    return jugador;
  });
  const acciones: Objeto[] = [];
  for (const a of detalle.acciones) {
    const indice = indices.get(a.jugador);
    const accion = indice === undefined ? null : accionIntercambio(a, indice);
    if (accion !== null) acciones.push(accion);
  }
  const ciegas: Objeto = { sb: unidades(detalle.ciegaPequena), bb: unidades(detalle.ciegaGrande) };
  if (detalle.ante > 0) ciegas.ante = unidades(detalle.ante);
  const mano: Objeto = {
    talvex: "mano",
    v: TalvexFormato.VERSION,
    juego: detalle.torneo ? "torneo" : "cash",
    ciegas,
    jugadores,
    acciones,
    board: cartasDeTexto(detalle.board, 5),
  };
  const suyo = sujeto === null ? undefined : detalle.jugadores.find((j) => j.nombre === sujeto);
  if (suyo !== undefined) {
    const bb = detalle.ciegaGrande;
    mano.resultado =
      bb > 0
        ? { neto: dosDecimales(suyo.neto / bb), ev: dosDecimales(suyo.netoEv / bb), unidad: "bb" }
        : { neto: unidades(suyo.neto), ev: unidades(suyo.netoEv), unidad: "chips" };
  }
  const dosPuntos = detalle.handKey.indexOf(":");
  if (dosPuntos > 0) mano.sala = recortar(detalle.handKey.slice(0, dosPuntos), 60);
  mano.fecha = fechaIso(detalle.inicioUtc);
  mano.enlace = { app: "tracker", clave: detalle.handKey };
  return TalvexFormato.validarMano(mano);
}
