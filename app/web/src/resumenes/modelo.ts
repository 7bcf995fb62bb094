// A summary: sheets of cells over the current filter, each sheet with optional filter tabs. The records, their
// readers (which never fail: a value outside its limits takes its default, invalid entries go) and the grid rules.
import { cortar, esObjeto, finito } from "../comun/lectura";
import { esColor } from "../estadisticas/grafica";
import { kPosiciones, kRivalesTipo, type RivalesTipo } from "../filtros/constantes";
import type { Umbral } from "../hud/modelo";
import { normalizarUmbrales } from "../hud/normalizar_config";
import { traducir } from "../textos";

export type { Umbral };

export const kTiposCelda = ["vacia", "texto", "stat", "rango", "matriz"] as const;
export type TipoCelda = (typeof kTiposCelda)[number];
export const kTiposMatriz = ["manos", "frecuencia", "mixto"] as const;
export type TipoMatriz = (typeof kTiposMatriz)[number];
export const kAlineaciones = ["izquierda", "centro", "derecha"] as const;
export type Alineacion = (typeof kAlineaciones)[number];

export interface Bordes {
  arriba: boolean;
  derecha: boolean;
  abajo: boolean;
  izquierda: boolean;
}

export interface CeldaResumen {
  tipo: TipoCelda;
  texto: string;
  codigo: string;
  matriz: TipoMatriz;
  fondo: string | null;
  color: string | null;
  negrita: boolean;
  tamano: number | null;
  alinear: Alineacion;
  span: number;
  alto: number;
  colores: Umbral[];
  decimales: number;
  muestra: boolean;
  rejilla: boolean;
  bordes: Bordes;
  bordeColor: string | null;
  bordeGrosor: number;
}

export interface VistaResumen {
  id: string;
  nombre: string;
  stackMin: number | null;
  stackMax: number | null;
  posiciones: string[];
  jugadores: number[];
  rivales: RivalesTipo | null;
}

export interface PaginaResumen {
  id: string;
  nombre: string;
  separador: boolean;
  filas: CeldaResumen[][];
  anchos: number[];
  altos: number[];
  vistas: VistaResumen[];
}

export interface DocumentoResumen {
  id: string;
  nombre: string;
  minMuestra: number;
  tamano: number;
  paginas: PaginaResumen[];
  ejemplo: number;
  ejemploFirma: string;
}

export const kMaximoFilas = 60;
export const kMaximoColumnas = 24;
export const kMaximoPaginas = 60;
export const kMaximoVistas = 10;
export const kLargoNombre = 40;
export const kCodigosEspeciales: readonly string[] = ["manos", "bb100", "bb100_ev", "af"];
export const kPrefijoPropia = "p:";

const kId = /^[A-Za-z0-9]{1,16}$/;
const kCodigo = /^[A-Za-z0-9_+:-]{1,40}$/;

export function celdaPorDefecto(): CeldaResumen {
  return {
    tipo: "vacia",
    texto: "",
    codigo: "",
    matriz: "manos",
    fondo: null,
    color: null,
    negrita: false,
    tamano: null,
    alinear: "centro",
    span: 1,
    alto: 1,
    colores: [],
    decimales: 0,
    muestra: true,
    rejilla: true,
    bordes: { arriba: false, derecha: false, abajo: false, izquierda: false },
    bordeColor: null,
    bordeGrosor: 1,
  };
}

export function idAleatorio(): string {
  return Math.random().toString(36).slice(2, 12) || "r";
}

export const esIdResumen = (valor: unknown): valor is string => typeof valor === "string" && kId.test(valor);

const uno = <T extends string>(permitidos: readonly T[], valor: unknown, porDefecto: T): T =>
  (permitidos as readonly unknown[]).includes(valor) ? (valor as T) : porDefecto;

const color = (valor: unknown): string | null => (esColor(valor) ? valor.toLowerCase() : null);

// Inside the range the value is rounded; outside it takes the default (it is not brought to the nearest end).
function enteroDentro(valor: unknown, minimo: number, maximo: number, porDefecto: number): number {
  return finito(valor) && valor >= minimo && valor <= maximo ? Math.round(valor) : porDefecto;
}

const texto = (valor: unknown, maximo: number): string => (typeof valor === "string" ? cortar(valor, maximo) : "");

export function leerCelda(valor: unknown): CeldaResumen {
  const c = celdaPorDefecto();
  if (!esObjeto(valor)) return c;
  const bordes = esObjeto(valor.bordes) ? valor.bordes : {};
  return {
    tipo: uno(kTiposCelda, valor.tipo, c.tipo),
    texto: texto(valor.texto, 200),
    codigo: typeof valor.codigo === "string" && kCodigo.test(valor.codigo) ? valor.codigo : "",
    matriz: uno(kTiposMatriz, valor.matriz, c.matriz),
    fondo: color(valor.fondo),
    color: color(valor.color),
    negrita: valor.negrita === true,
    tamano: finito(valor.tamano) && valor.tamano >= 9 && valor.tamano <= 18 ? valor.tamano : null,
    alinear: uno(kAlineaciones, valor.alinear, c.alinear),
    span: enteroDentro(valor.span, 1, kMaximoColumnas, 1),
    alto: enteroDentro(valor.alto, 1, kMaximoFilas, 1),
    colores: normalizarUmbrales(valor.colores),
    decimales: enteroDentro(valor.decimales, 0, 2, 0),
    muestra: valor.muestra !== false,
    rejilla: valor.rejilla !== false,
    bordes: {
      arriba: bordes.arriba === true,
      derecha: bordes.derecha === true,
      abajo: bordes.abajo === true,
      izquierda: bordes.izquierda === true,
    },
    bordeColor: color(valor.bordeColor),
    bordeGrosor: valor.bordeGrosor === 2 || valor.bordeGrosor === 3 ? valor.bordeGrosor : 1,
  };
}

const stack = (valor: unknown): number | null => (finito(valor) && valor >= 0 && valor <= 1000 ? valor : null);

function distintos<T>(valor: unknown, valido: (v: unknown) => v is T): T[] {
  return Array.isArray(valor) ? [...new Set(valor.filter(valido))] : [];
}

const esPosicion = (v: unknown): v is string => (kPosiciones as readonly unknown[]).includes(v);
const esMesa = (v: unknown): v is number => Number.isInteger(v) && (v as number) >= 2 && (v as number) <= 9;

export function leerVista(valor: unknown): VistaResumen | null {
  if (!esObjeto(valor)) return null;
  return {
    id: esIdResumen(valor.id) ? valor.id : idAleatorio(),
    nombre: texto(valor.nombre, kLargoNombre),
    stackMin: stack(valor.stackMin),
    stackMax: stack(valor.stackMax),
    posiciones: distintos(valor.posiciones, esPosicion),
    jugadores: distintos(valor.jugadores, esMesa),
    rivales: uno<RivalesTipo | "">([...kRivalesTipo, ""], valor.rivales, "") || null,
  };
}

// The entries that read, with every id seen before replaced (on a copy: an entry read earlier may be shared).
function conIdsUnicos<T extends { id: string }>(entradas: readonly unknown[], leer: (v: unknown) => T | null): T[] {
  const ids = new Set<string>();
  const salida: T[] = [];
  for (const entrada of entradas) {
    let leida = leer(entrada);
    if (!leida) continue;
    if (ids.has(leida.id)) leida = { ...leida };
    while (ids.has(leida.id)) leida.id = idAleatorio();
    ids.add(leida.id);
    salida.push(leida);
  }
  return salida;
}

export interface Rejilla {
  filas: CeldaResumen[][];
  anchos: number[];
  altos: number[];
}

function medidas(valor: unknown, n: number, maximo: number): number[] {
  const dadas = Array.isArray(valor) ? valor : [];
  return Array.from({ length: n }, (_, i) => {
    const v = dadas[i];
    return finito(v) && v >= 4 && v <= maximo ? v : 0;
  });
}

// Every span and height brought inside the grid. A cell that has to change is replaced by a changed copy: the
// cell given may belong to an earlier version of the page as well.
export function acotarSpans(filas: CeldaResumen[][]): void {
  filas.forEach((fila, r) => {
    fila.forEach((celda, c) => {
      const span = Math.max(1, Math.min(celda.span, fila.length - c));
      const alto = Math.max(1, Math.min(celda.alto, filas.length - r));
      if (span !== celda.span || alto !== celda.alto) fila[c] = { ...celda, span, alto };
    });
  });
}

// `leerUna` reads each cell (the store passes one that keeps the cells it read before).
export function normalizarRejilla(filasDadas: unknown, anchos: unknown, altos: unknown, leerUna: (valor: unknown) => CeldaResumen = leerCelda): Rejilla {
  const crudas = (Array.isArray(filasDadas) ? filasDadas : []).slice(0, kMaximoFilas);
  const filas = crudas.map((f) => (Array.isArray(f) ? f : []).slice(0, kMaximoColumnas).map((c) => leerUna(c)));
  const ancho = Math.max(1, ...filas.map((f) => f.length));
  if (filas.length === 0) filas.push([]);
  for (const fila of filas) while (fila.length < ancho) fila.push(celdaPorDefecto());
  acotarSpans(filas);
  return { filas, anchos: medidas(anchos, ancho, 600), altos: medidas(altos, filas.length, 300) };
}

export function rejillaVacia(filas = 3, columnas = 4): Rejilla {
  return {
    filas: Array.from({ length: filas }, () => Array.from({ length: columnas }, celdaPorDefecto)),
    anchos: Array(columnas).fill(0),
    altos: Array(filas).fill(0),
  };
}

export function paginaNueva(nombre = ""): PaginaResumen {
  return { id: idAleatorio(), nombre, separador: false, ...rejillaVacia(), vistas: [] };
}

// Copies for a change to work on: every record and list the editor may change, nothing shared.
export const copiarCelda = (c: CeldaResumen): CeldaResumen => ({ ...c, bordes: { ...c.bordes }, colores: c.colores.map((u) => ({ ...u })) });
const copiarVista = (v: VistaResumen): VistaResumen => ({ ...v, posiciones: [...v.posiciones], jugadores: [...v.jugadores] });

export function copiarPagina(p: PaginaResumen): PaginaResumen {
  return { ...p, filas: p.filas.map((f) => f.map(copiarCelda)), anchos: [...p.anchos], altos: [...p.altos], vistas: p.vistas.map(copiarVista) };
}

export function leerPagina(valor: unknown, leerUna: (valor: unknown) => CeldaResumen = leerCelda): PaginaResumen | null {
  if (!esObjeto(valor)) return null;
  const id = esIdResumen(valor.id) ? valor.id : idAleatorio();
  const nombre = texto(valor.nombre, kLargoNombre);
  if (valor.separador === true) {
    return { id, nombre, separador: true, filas: [[celdaPorDefecto()]], anchos: [0], altos: [0], vistas: [] };
  }
  const rejilla = normalizarRejilla(valor.filas, valor.anchos, valor.altos, leerUna);
  const vistas = conIdsUnicos((Array.isArray(valor.vistas) ? valor.vistas : []).slice(0, kMaximoVistas), leerVista);
  return { id, nombre, separador: false, ...rejilla, vistas };
}

export function nombrePorDefecto(): string {
  return traducir("resumenes.nombrePorDefecto");
}

// Null when the value is not a summary at all. `leerUna` reads each page (the store passes one that keeps the
// pages it read before).
export function leerResumen(
  valor: unknown,
  nombreVacio: () => string = nombrePorDefecto,
  leerUna: (valor: unknown) => PaginaResumen | null = leerPagina,
): DocumentoResumen | null {
  if (!esObjeto(valor)) return null;
  const nombre = texto(valor.nombre, kLargoNombre);
  const paginas = conIdsUnicos((Array.isArray(valor.paginas) ? valor.paginas : []).slice(0, kMaximoPaginas), leerUna);
  return {
    id: esIdResumen(valor.id) ? valor.id : idAleatorio(),
    nombre: nombre.trim() === "" ? nombreVacio() : nombre,
    minMuestra: enteroDentro(valor.minMuestra, 0, 1000, 20),
    tamano: enteroDentro(valor.tamano, 9, 18, 12),
    paginas: paginas.length > 0 ? paginas : [paginaNueva()],
    ejemplo: enteroDentro(valor.ejemplo, 0, 1000, 0),
    ejemploFirma: texto(valor.ejemploFirma, 64),
  };
}

// For each position, whether an anchor above or to its left covers it.
export function cubiertas(filas: readonly (readonly CeldaResumen[])[]): boolean[][] {
  const tapada = filas.map((f) => new Array<boolean>(f.length).fill(false));
  for (let r = 0; r < filas.length; r++) {
    const fila = filas[r];
    for (let c = 0; c < fila.length; c++) {
      const celda = fila[c];
      if (tapada[r][c] || (celda.alto <= 1 && celda.span <= 1)) continue;
      for (let i = r; i < Math.min(filas.length, r + celda.alto); i++) {
        for (let j = c; j < Math.min(fila.length, c + celda.span); j++) if (i !== r || j !== c) tapada[i][j] = true;
      }
    }
  }
  return tapada;
}

export interface CodigosPagina {
  // Every code the shown cells read.
  celdas: string[];
  // Codes that are neither special nor custom, in the order first met.
  estadisticas: string[];
  propias: string[];
  barras: string[];
  matrices: { codigo: string; matriz: TipoMatriz; clave: string }[];
}

export const kMaximoBarras = 40;
export const kMaximoMatrices = 8;

export const esCodigoPropio = (codigo: string) => codigo.startsWith(kPrefijoPropia);

// What a page asks to be computed, from the cells that are shown.
export function codigosPagina(pagina: PaginaResumen): CodigosPagina {
  const salida: CodigosPagina = { celdas: [], estadisticas: [], propias: [], barras: [], matrices: [] };
  const tapada = cubiertas(pagina.filas);
  const celdas = new Set<string>();
  const estadisticas = new Set<string>();
  const propias = new Set<string>();
  const barras = new Set<string>();
  const matrices = new Set<string>();
  pagina.filas.forEach((fila, r) =>
    fila.forEach((celda, c) => {
      if (tapada[r][c] || celda.codigo === "") return;
      if (celda.tipo !== "stat" && celda.tipo !== "rango" && celda.tipo !== "matriz") return;
      celdas.add(celda.codigo);
      if (esCodigoPropio(celda.codigo)) propias.add(celda.codigo.slice(kPrefijoPropia.length));
      else if (!kCodigosEspeciales.includes(celda.codigo)) estadisticas.add(celda.codigo);
      if (celda.tipo === "rango" && barras.size < kMaximoBarras) barras.add(celda.codigo);
      const clave = `${celda.codigo}|${celda.matriz}`;
      if (celda.tipo === "matriz" && !matrices.has(clave) && matrices.size < kMaximoMatrices) {
        matrices.add(clave);
        salida.matrices.push({ codigo: celda.codigo, matriz: celda.matriz, clave });
      }
    }),
  );
  salida.celdas = [...celdas];
  salida.estadisticas = [...estadisticas];
  salida.propias = [...propias];
  salida.barras = [...barras];
  return salida;
}
