// Board categories: named sets of boards on one street (ranks, pairing, suits, straight possibilities).
import { cortar, entre, enteroEntre, esObjeto, lista, listaConNombres, unicos } from "../comun/lectura";
import { traducir } from "../textos";
import { borrarConNombre, guardarConNombre, listaGuardada } from "./almacen_lista";
import { kMaximoEnFiltro, leerBloques, prefijoNo, textoBloques } from "./grupos_mano";

export const kTiposBoard = ["carta", "alguna", "pareja", "palos", "escalera"] as const;
export type TipoBoard = (typeof kTiposBoard)[number];
export const kParejas = ["sin_pareja", "pareja", "doble_pareja", "trio", "full", "poker"] as const;

export interface CondicionBoard {
  no: boolean;
  tipo: TipoBoard;
  orden?: number;
  min?: number;
  max?: number;
  valores?: string[];
  numeros?: number[];
}

export interface CategoriaBoardGuardada {
  nombre: string;
  calle: number;
  grupos: CondicionBoard[][];
}

export interface CategoriaBoardDto {
  calle: number;
  grupos: CondicionBoard[][];
}

export const kMaximoCategoriasBoard = 256;

// Cards on the street: flop 3, turn 4, river 5.
export const cartasDeCalle = (calle: number) => calle + 2;

export function condicionBoardPorDefecto(tipo: TipoBoard): CondicionBoard {
  switch (tipo) {
    case "carta":
      return { no: false, tipo, orden: 1, min: 10, max: 14 };
    case "alguna":
      return { no: false, tipo, min: 14, max: 14 };
    case "pareja":
      return { no: false, tipo, valores: ["sin_pareja"] };
    case "palos":
      return { no: false, tipo, numeros: [1] };
    case "escalera":
      return { no: false, tipo, numeros: [3] };
  }
}

function leerCondicionBoard(valor: unknown, calle: number): CondicionBoard | null {
  if (!esObjeto(valor) || !entre(kTiposBoard)(valor.tipo)) return null;
  const no = valor.no === true;
  const tipo = valor.tipo;
  if (tipo === "carta" || tipo === "alguna") {
    const { min, max } = valor;
    if (!enteroEntre(min, 2, 14) || !enteroEntre(max, 2, 14) || min > max) return null;
    if (tipo === "alguna") return { no, tipo, min, max };
    if (!enteroEntre(valor.orden, 1, cartasDeCalle(calle))) return null;
    return { no, tipo, orden: valor.orden, min, max };
  }
  if (tipo === "pareja") {
    const valores = unicos(lista(valor.valores), entre(kParejas));
    return valores.length > 0 ? { no, tipo, valores } : null;
  }
  const permitidos = tipo === "palos" ? [1, 2, 3, 4, 5] : [2, 3, 4, 5];
  const numeros = unicos(lista(valor.numeros), entre(permitidos));
  return numeros.length > 0 ? { no, tipo, numeros } : null;
}

export function leerCategoriaBoard(valor: unknown): CategoriaBoardGuardada | null {
  if (!esObjeto(valor) || !enteroEntre(valor.calle, 1, 3) || !Array.isArray(valor.grupos)) return null;
  const calle = valor.calle;
  const grupos = leerBloques(valor.grupos, (c) => leerCondicionBoard(c, calle));
  if (grupos.length === 0) return null;
  const nombre = typeof valor.nombre === "string" ? cortar(valor.nombre.trim(), 60) : "";
  return { nombre, calle, grupos };
}

// Conditions carry `no` and `tipo` and, only when present, their own fields.
function copiarCondicionBoard(c: CondicionBoard): CondicionBoard {
  const copia: CondicionBoard = { no: c.no, tipo: c.tipo };
  if (c.orden !== undefined) copia.orden = c.orden;
  if (c.min !== undefined) copia.min = c.min;
  if (c.max !== undefined) copia.max = c.max;
  if (c.valores !== undefined) copia.valores = [...c.valores];
  if (c.numeros !== undefined) copia.numeros = [...c.numeros];
  return copia;
}

export function categoriaBoardDto(categoria: CategoriaBoardDto): CategoriaBoardDto {
  return { calle: categoria.calle, grupos: categoria.grupos.map((g) => g.map(copiarCondicionBoard)) };
}

export function copiarCategoriaBoard(categoria: CategoriaBoardGuardada): CategoriaBoardGuardada {
  return { nombre: categoria.nombre, ...categoriaBoardDto(categoria) };
}

export const categoriasBoardGuardadas = listaGuardada("talvex-tracker.categorias-board.v1", (valor) =>
  listaConNombres(valor, leerCategoriaBoard, kMaximoCategoriasBoard),
);

export function guardarCategoriaBoard(categoria: CategoriaBoardGuardada, anterior: string | null): boolean {
  const leida = leerCategoriaBoard(categoria);
  if (!leida || leida.nombre === "") return false;
  const nueva = guardarConNombre(categoriasBoardGuardadas.leer(), leida, anterior, kMaximoCategoriasBoard);
  if (!nueva) return false;
  categoriasBoardGuardadas.escribir(nueva);
  return true;
}

export function borrarCategoriaBoard(nombre: string): void {
  borrarConNombre(categoriasBoardGuardadas, nombre);
}

export function anadirCategoriaBoard(
  filtro: { boards: CategoriaBoardGuardada[] },
  categoria: CategoriaBoardGuardada,
): CategoriaBoardGuardada[] {
  const lista = filtro.boards.filter((c) => c.nombre !== categoria.nombre);
  return [...lista, copiarCategoriaBoard(categoria)].slice(-kMaximoEnFiltro);
}

export function textoRango(rango: number): string {
  return rango >= 10 ? "TJQKA"[rango - 10] : String(rango);
}

function rangoCartas(min = 2, max = 14): string {
  return min === max ? textoRango(min) : `${textoRango(min)}–${textoRango(max)}`;
}

export function textoCondicionBoard(c: CondicionBoard): string {
  let texto: string;
  switch (c.tipo) {
    case "carta":
      texto = `${traducir(`boards.orden.${c.orden}`)}: ${rangoCartas(c.min, c.max)}`;
      break;
    case "alguna":
      texto = `${traducir("boards.tipo.alguna")}: ${rangoCartas(c.min, c.max)}`;
      break;
    case "pareja":
      texto = (c.valores ?? []).map((v) => traducir(`boards.pareja.${v}`)).join(" / ");
      break;
    default:
      texto = (c.numeros ?? []).map((n) => traducir(`boards.${c.tipo}.${n}`)).join(" / ");
  }
  return prefijoNo(c.no, texto);
}

export function textoCategoriaBoard(categoria: CategoriaBoardDto): string {
  return textoBloques(categoria.calle, categoria.grupos, textoCondicionBoard);
}
