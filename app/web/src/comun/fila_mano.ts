// A hand's row as the back end sends it for a list of hands: the record, its reader, and the cells drawn from it
// (blinds, action chips, the details mode's streets). The hand list and the HUD's showdown popup both show rows.
import { formatoCompacto, formatoImporte, partirCartas } from "../textos/formatos";
import { esObjeto, numeroOCero, textoONulo, textoOVacio } from "./lectura";

export interface AccionFila {
  tipo: string;
  cantidad: number;
  allIn: boolean;
  posicion: string | null;
  sujeto: boolean;
}

export interface CalleFila {
  calle: string;
  bote: number;
  acciones: AccionFila[];
}

export interface FilaMano {
  handKey: string;
  jugador: string;
  inicioUtc: number;
  posicion: string | null;
  cartas: string;
  board: string;
  linea: string;
  neto: number;
  netoBb: number;
  netoEv: number;
  netoEvBb: number;
  showdown: boolean;
  ciegaPequena: number;
  ciegaGrande: number;
  ante: number;
  etiquetas: number[];
  nota: string | null;
  calles: CalleFila[];
}


function leerAccion(v: unknown): AccionFila | null {
  if (!esObjeto(v)) return null;
  return {
    tipo: textoOVacio(v.tipo),
    cantidad: numeroOCero(v.cantidad),
    allIn: v.allIn === true,
    posicion: textoONulo(v.posicion),
    sujeto: v.sujeto === true,
  };
}

function leerCalle(v: unknown): CalleFila | null {
  if (!esObjeto(v)) return null;
  const acciones = Array.isArray(v.acciones) ? v.acciones.map(leerAccion).filter((a) => a !== null) : [];
  return { calle: textoOVacio(v.calle), bote: numeroOCero(v.bote), acciones };
}

function leerFila(v: unknown): FilaMano | null {
  if (!esObjeto(v) || typeof v.handKey !== "string") return null;
  return {
    handKey: v.handKey,
    jugador: textoOVacio(v.jugador),
    inicioUtc: numeroOCero(v.inicioUtc),
    posicion: textoONulo(v.posicion),
    cartas: textoOVacio(v.cartas),
    board: textoOVacio(v.board),
    linea: textoOVacio(v.linea),
    neto: numeroOCero(v.neto),
    netoBb: numeroOCero(v.netoBb),
    netoEv: numeroOCero(v.netoEv),
    netoEvBb: numeroOCero(v.netoEvBb),
    showdown: v.showdown === true,
    ciegaPequena: numeroOCero(v.ciegaPequena),
    ciegaGrande: numeroOCero(v.ciegaGrande),
    ante: numeroOCero(v.ante),
    etiquetas: Array.isArray(v.etiquetas) ? v.etiquetas.filter((e): e is number => Number.isInteger(e)) : [],
    nota: textoONulo(v.nota),
    calles: Array.isArray(v.calles) ? v.calles.map(leerCalle).filter((c) => c !== null) : [],
  };
}

// A reply that is not a list gives no rows; a row without its hand key is dropped.
export function leerFilas(respuesta: unknown): FilaMano[] {
  return Array.isArray(respuesta) ? respuesta.map(leerFila).filter((f) => f !== null) : [];
}

// "0,5/1" and, with an ante, "0,5/1 (0,1)".
export function textoCiegas(fila: FilaMano): string {
  const ciegas = `${formatoImporte(fila.ciegaPequena)}/${formatoImporte(fila.ciegaGrande)}`;
  return fila.ante > 0 ? `${ciegas} (${formatoImporte(fila.ante)})` : ciegas;
}

// An amount in big blinds with at most one decimal; blank when the big blind is unknown.
export function enCiegas(cantidad: number, ciegaGrande: number): string {
  if (!(ciegaGrande > 0)) return "";
  return formatoCompacto(cantidad / ciegaGrande);
}

const kLetras: Readonly<Record<string, string>> = { fold: "F", check: "X", call: "C", bet: "B", raise: "R" };

export type EstiloPosicion = "btn" | "sb" | "bb" | "co" | "mp" | "otra" | "";

export function estiloPosicion(posicion: string | null): EstiloPosicion {
  if (posicion === null || posicion === "") return "";
  const p = posicion.toUpperCase();
  if (p === "BTN" || p === "SB" || p === "BB" || p === "CO") return p.toLowerCase() as EstiloPosicion;
  if (p === "MP" || p === "HJ") return "mp";
  return "otra";
}

export interface Ficha {
  letra: string;
  texto: string;
  estilo: EstiloPosicion;
  sujeto: boolean;
}

// "F", "X", "C 1", "R 2,5", "B 10'" (all-in), the decimals in the page's language.
export function fichaAccion(accion: AccionFila, ciegaGrande: number): Ficha {
  const letra = kLetras[accion.tipo] ?? "?";
  const cantidad = letra === "F" || letra === "X" ? "" : enCiegas(accion.cantidad, ciegaGrande);
  const texto = (cantidad === "" ? letra : `${letra} ${cantidad}`) + (accion.allIn ? "'" : "");
  return { letra, texto, estilo: estiloPosicion(accion.posicion), sujeto: accion.sujeto };
}

export const kCallesPost = ["flop", "turn", "river"] as const;

const kTrozosBoard: Readonly<Record<string, [number, number]>> = { flop: [0, 6], turn: [6, 8], river: [8, 10] };

export interface CeldasCalle {
  cartas: string[];
  bote: string;
  fichas: Ficha[];
}

// Details mode: the preflop chips without the other players' folds, then each later street's new cards, its
// starting pot and its chips; a street the hand never reached has empty cells.
export function celdasDetalle(fila: FilaMano): { preflop: Ficha[]; calles: CeldasCalle[] } {
  const calle = (nombre: string) => fila.calles.find((c) => c.calle === nombre);
  const preflop = (calle("preflop")?.acciones ?? [])
    .filter((a) => a.sujeto || a.tipo !== "fold")
    .map((a) => fichaAccion(a, fila.ciegaGrande));
  const calles = kCallesPost.map((nombre) => {
    const c = calle(nombre);
    if (!c) return { cartas: [], bote: "", fichas: [] };
    const [desde, hasta] = kTrozosBoard[nombre];
    return {
      cartas: partirCartas(fila.board.slice(desde, hasta)),
      bote: enCiegas(c.bote, fila.ciegaGrande),
      fichas: c.acciones.map((a) => fichaAccion(a, fila.ciegaGrande)),
    };
  });
  return { preflop, calles };
}
