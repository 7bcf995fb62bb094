// Editing a summary: the whole-summary undo history, the selection on a sheet and what every tool does to it,
// the statistic picker's groups, colour bands, measures, pages and filter tabs. Each change works on a copy.
import { signal } from "@preact/signals";

import { compartir } from "../comun/compartir";

import { calleDe, columnaValor } from "../estadisticas/detalle";
import { CATEGORIAS_ESTADISTICAS, coincide, kCategoriaOtras, normalizarBusqueda } from "../estadisticas/categorias";
import { calleBarraPropia, callePropia } from "../estadisticas/descriptor_propia";
import type { EntradaEstadistica } from "../estadisticas/informe";
import type { EstadisticaPropia } from "../estadisticas/propias";
import type { FiltroEditable } from "../filtros/filtro";
import { kUmbralesPorDefecto } from "../hud/modelo";
import { traducir } from "../textos";
import {
  type CeldaResumen,
  celdaPorDefecto,
  copiarCelda,
  copiarPagina,
  cubiertas,
  type DocumentoResumen,
  esCodigoPropio,
  kCodigosEspeciales,
  kMaximoPaginas,
  kMaximoVistas,
  kPrefijoPropia,
  leerResumen,
  leerVista,
  type PaginaResumen,
  paginaNueva,
  type Rejilla,
  type TipoCelda,
  type Umbral,
  type VistaResumen,
} from "./modelo";
import {
  type Bloque,
  borrarColumna,
  borrarFila,
  copiarBloque,
  insertarColumna,
  insertarFila,
  pegarBloque,
  type Rectangulo,
  rellenarAbajo,
  rellenarDerecha,
  separar,
  unir,
} from "./rejilla";

export const kMaximoDeshacer = 60;
export const kMaximoTramos = 6;
export const kColorTramoNuevo = "#4cc98e";

// --- Undo history -------------------------------------------------------------------------------------------

// Each entry is a whole summary as it was; versions share every part a change left alone, so 60 of them cost
// little more than the parts that changed.
export interface Historial {
  atras: readonly DocumentoResumen[];
  adelante: readonly DocumentoResumen[];
}

export const historialVacio = (): Historial => ({ atras: [], adelante: [] });

export interface Paso {
  resumen: DocumentoResumen;
  historial: Historial;
}

// The changed copy sharing what it did not change; null when it changed nothing (no undo step, nothing to save).
function paso(resumen: DocumentoResumen, historial: Historial, copia: DocumentoResumen): Paso | null {
  const nuevo = compartir(copia, resumen);
  if (nuevo === resumen) return null;
  return { resumen: nuevo, historial: { atras: [...historial.atras, resumen].slice(-kMaximoDeshacer), adelante: [] } };
}

export function aplicarCambio(resumen: DocumentoResumen, historial: Historial, cambio: (r: DocumentoResumen) => void): Paso | null {
  const copia = structuredClone(resumen);
  cambio(copia);
  return paso(resumen, historial, copia);
}

// A change of one page: only that page is copied.
export function aplicarCambioPagina(resumen: DocumentoResumen, historial: Historial, id: string, cambio: (p: PaginaResumen) => void): Paso | null {
  const i = resumen.paginas.findIndex((p) => p.id === id);
  if (i < 0) return null;
  const paginas = [...resumen.paginas];
  paginas[i] = copiarPagina(paginas[i]);
  cambio(paginas[i]);
  return paso(resumen, historial, { ...resumen, paginas });
}

// A change of the selected cells of one page: only those cells are copied, so a key typed into a cell of a full
// sheet copies and compares one cell, not the sheet.
export function aplicarCambioCeldas(
  resumen: DocumentoResumen,
  historial: Historial,
  id: string,
  s: Seleccion | null,
  cambio: (celda: CeldaResumen) => void,
): Paso | null {
  const i = resumen.paginas.findIndex((p) => p.id === id);
  if (i < 0) return null;
  const pagina = resumen.paginas[i];
  const filas = [...pagina.filas];
  for (const { f, c, celda } of anclasElegidas(pagina, s)) {
    if (filas[f] === pagina.filas[f]) filas[f] = [...filas[f]];
    filas[f][c] = copiarCelda(celda);
    cambio(filas[f][c]);
  }
  const paginas = [...resumen.paginas];
  paginas[i] = { ...pagina, filas };
  return paso(resumen, historial, { ...resumen, paginas });
}

// One step back (or forward): the newest entry that still reads; the current summary goes to the other stack.
function volver(resumen: DocumentoResumen, desde: readonly DocumentoResumen[], hacia: readonly DocumentoResumen[]): { resumen: DocumentoResumen; desde: DocumentoResumen[]; hacia: DocumentoResumen[] } | null {
  const pila = [...desde];
  while (pila.length > 0) {
    const leido = leerResumen(pila.pop());
    if (leido) return { resumen: compartir(leido, resumen), desde: pila, hacia: [...hacia, resumen] };
  }
  return null;
}

export function deshacer(resumen: DocumentoResumen, h: Historial): Paso | null {
  const v = volver(resumen, h.atras, h.adelante);
  return v && { resumen: v.resumen, historial: { atras: v.desde, adelante: v.hacia } };
}

export function rehacer(resumen: DocumentoResumen, h: Historial): Paso | null {
  const v = volver(resumen, h.adelante, h.atras);
  return v && { resumen: v.resumen, historial: { atras: v.hacia.slice(-kMaximoDeshacer), adelante: v.desde } };
}

// --- Selection ----------------------------------------------------------------------------------------------

// Anchor (f0, c0) and opposite corner (f1, c1).
export interface Seleccion {
  f0: number;
  c0: number;
  f1: number;
  c1: number;
}

// A click selects the cell; with Shift it extends from the anchor.
export function elegirCelda(actual: Seleccion | null, f: number, c: number, extender: boolean): Seleccion {
  return extender && actual ? { ...actual, f1: f, c1: c } : { f0: f, c0: c, f1: f, c1: c };
}

export function rectangulo(s: Seleccion): Rectangulo {
  const fila = Math.min(s.f0, s.f1);
  const columna = Math.min(s.c0, s.c1);
  return { fila, columna, filas: Math.abs(s.f1 - s.f0) + 1, columnas: Math.abs(s.c1 - s.c0) + 1 };
}

const seleccionDe = (r: Rectangulo): Seleccion => ({ f0: r.fila, c0: r.columna, f1: r.fila + r.filas - 1, c1: r.columna + r.columnas - 1 });

// The shown cells whose anchor lies inside the selection, in reading order.
export function anclasElegidas(pagina: PaginaResumen, s: Seleccion | null): { f: number; c: number; celda: CeldaResumen }[] {
  if (!s) return [];
  const tapada = cubiertas(pagina.filas);
  const r = rectangulo(s);
  const salida: { f: number; c: number; celda: CeldaResumen }[] = [];
  for (let f = Math.max(0, r.fila); f < Math.min(pagina.filas.length, r.fila + r.filas); f++) {
    const fila = pagina.filas[f];
    for (let c = Math.max(0, r.columna); c < Math.min(fila.length, r.columna + r.columnas); c++) if (!tapada[f][c]) salida.push({ f, c, celda: fila[c] });
  }
  return salida;
}

export const celdaActual = (pagina: PaginaResumen, s: Seleccion | null): CeldaResumen | null => anclasElegidas(pagina, s)[0]?.celda ?? null;

// The selection brought inside the page's grid (after rows or columns went).
export function acotarSeleccion(pagina: PaginaResumen, s: Seleccion | null): Seleccion | null {
  if (!s) return null;
  const ultF = pagina.filas.length - 1;
  const ultC = (pagina.filas[0]?.length ?? 1) - 1;
  const a = (n: number, max: number) => Math.max(0, Math.min(max, n));
  return { f0: a(s.f0, ultF), c0: a(s.c0, ultC), f1: a(s.f1, ultF), c1: a(s.c1, ultC) };
}

// --- The sheet's tools, each on the page inside a summary copy ----------------------------------------------

const ponerRejilla = (p: PaginaResumen, g: Rejilla | null) => {
  if (!g) return;
  p.filas = g.filas;
  p.anchos = g.anchos;
  p.altos = g.altos;
};

export function cambiarCeldas(p: PaginaResumen, s: Seleccion | null, cambio: (celda: CeldaResumen) => void): void {
  for (const { celda } of anclasElegidas(p, s)) cambio(celda);
}

// A default cell that keeps the place's spans.
const vaciada = (celda: CeldaResumen): CeldaResumen => ({ ...celdaPorDefecto(), span: celda.span, alto: celda.alto });

export function vaciarCeldas(p: PaginaResumen, s: Seleccion | null): void {
  for (const { f, c, celda } of anclasElegidas(p, s)) p.filas[f][c] = vaciada(celda);
}

// What a printable key typed over the selection does to each of its cells: it becomes a text holding the key.
export const teclaEnCelda = (tecla: string) => (celda: CeldaResumen) => {
  celda.alinear = celda.tipo === "texto" ? celda.alinear : "izquierda";
  celda.tipo = "texto";
  celda.texto = tecla;
  celda.codigo = "";
};

export const filasPagina = (p: PaginaResumen) => p.filas.length;
export const columnasPagina = (p: PaginaResumen) => p.filas[0]?.length ?? 0;

// Inserting moves the selection with the cells it was on; the new position is the selection's result.
export function insertarFilaEn(p: PaginaResumen, s: Seleccion | null, abajo: boolean): Seleccion | null {
  const r = s && rectangulo(s);
  const en = r ? (abajo ? r.fila + r.filas : r.fila) : abajo ? filasPagina(p) : 0;
  const g = insertarFila(p, en);
  if (!g) return s;
  ponerRejilla(p, g);
  return s && !abajo ? { ...s, f0: s.f0 + 1, f1: s.f1 + 1 } : s;
}

export function insertarColumnaEn(p: PaginaResumen, s: Seleccion | null, derecha: boolean): Seleccion | null {
  const r = s && rectangulo(s);
  const en = r ? (derecha ? r.columna + r.columnas : r.columna) : derecha ? columnasPagina(p) : 0;
  const g = insertarColumna(p, en);
  if (!g) return s;
  ponerRejilla(p, g);
  return s && !derecha ? { ...s, c0: s.c0 + 1, c1: s.c1 + 1 } : s;
}

// Bottom to top (right to left), never the last one.
export function quitarFilas(p: PaginaResumen, s: Seleccion): void {
  const r = rectangulo(s);
  for (let f = r.fila + r.filas - 1; f >= r.fila; f--) ponerRejilla(p, borrarFila(p, f));
}

export function quitarColumnas(p: PaginaResumen, s: Seleccion): void {
  const r = rectangulo(s);
  for (let c = r.columna + r.columnas - 1; c >= r.columna; c--) ponerRejilla(p, borrarColumna(p, c));
}

export function unirSeleccion(p: PaginaResumen, s: Seleccion): Seleccion {
  const r = rectangulo(s);
  ponerRejilla(p, unir(p, r));
  return { f0: r.fila, c0: r.columna, f1: r.fila, c1: r.columna };
}

export function separarSeleccion(p: PaginaResumen, s: Seleccion): void {
  for (const { f, c } of anclasElegidas(p, s)) ponerRejilla(p, separar(p, f, c));
}

export const copiarSeleccion = (p: PaginaResumen, s: Seleccion): Bloque => copiarBloque(p, rectangulo(s));

// The block at the selection's top-left; the pasted area, inside the grid, becomes the selection.
export function pegarEn(p: PaginaResumen, s: Seleccion, bloque: Bloque): Seleccion {
  const r = rectangulo(s);
  ponerRejilla(p, pegarBloque(p, bloque, r.fila, r.columna));
  const alto = Math.min(bloque.length, filasPagina(p) - r.fila);
  const ancho = Math.min(Math.max(0, ...bloque.map((f) => f.length)), columnasPagina(p) - r.columna);
  return seleccionDe({ fila: r.fila, columna: r.columna, filas: Math.max(1, alto), columnas: Math.max(1, ancho) });
}

export function rellenar(p: PaginaResumen, s: Seleccion, hacia: "derecha" | "abajo"): void {
  ponerRejilla(p, (hacia === "derecha" ? rellenarDerecha : rellenarAbajo)(p, rectangulo(s)));
}

// The outer sides of the selection drawn on the cells along its edges.
export function contornear(p: PaginaResumen, s: Seleccion): void {
  const r = rectangulo(s);
  for (const { f, c, celda } of anclasElegidas(p, s)) {
    if (f === r.fila) celda.bordes.arriba = true;
    if (c === r.columna) celda.bordes.izquierda = true;
    if (f + celda.alto - 1 >= r.fila + r.filas - 1) celda.bordes.abajo = true;
    if (c + celda.span - 1 >= r.columna + r.columnas - 1) celda.bordes.derecha = true;
  }
}

// --- Measures and tab bounds typed by the user --------------------------------------------------------------

// Empty, not a number or not above 0 → automatic (0); else rounded into 4 … maximum.
export function leerMedida(texto: string, maximo: number): number {
  const n = Number(texto.trim().replace(",", "."));
  if (texto.trim() === "" || !Number.isFinite(n) || n <= 0) return 0;
  return Math.max(4, Math.min(maximo, Math.round(n)));
}

// Empty, not a number or negative → no bound; above 1,000 → 1,000.
export function leerStack(texto: string): number | null {
  const n = Number(texto.trim().replace(",", "."));
  if (texto.trim() === "" || !Number.isFinite(n) || n < 0) return null;
  return Math.min(1000, n);
}

export function ponerMedidas(p: PaginaResumen, s: Seleccion, que: "anchos" | "altos", valor: number): void {
  const r = rectangulo(s);
  const [desde, n] = que === "anchos" ? [r.columna, r.columnas] : [r.fila, r.filas];
  for (let i = desde; i < desde + n && i < p[que].length; i++) p[que][i] = valor;
}

// --- Statistics in cells ------------------------------------------------------------------------------------

export interface Estadisticas {
  catalogo: readonly EntradaEstadistica[];
  // The custom statistics this summary may use.
  propias: readonly EstadisticaPropia[];
}

const propiaDe = (codigo: string, e: Estadisticas) =>
  esCodigoPropio(codigo) ? e.propias.find((p) => p.id === codigo.slice(kPrefijoPropia.length)) : undefined;

const enCatalogo = (codigo: string, e: Estadisticas) => !esCodigoPropio(codigo) && e.catalogo.some((x) => x.codigo === codigo);

// Whether a range bar can show it: its street has hand-value classes.
export function tieneColumnaValor(codigo: string, e: Estadisticas): boolean {
  const propia = propiaDe(codigo, e);
  if (propia) return propia.tipo === "filtros" && columnaValor(calleBarraPropia(propia, e.catalogo)) !== null;
  return enCatalogo(codigo, e) && columnaValor(calleDe(codigo).calle) !== null;
}

// Whether its bets have a street with sizes, which a mixed matrix needs.
export function tieneCalleApuesta(codigo: string, e: Estadisticas): boolean {
  const propia = propiaDe(codigo, e);
  if (propia) return callePropia(propia, e.catalogo) !== null;
  const calle = e.catalogo.find((x) => x.codigo === codigo && !esCodigoPropio(codigo))?.calleTamano;
  return calle !== null && calle !== undefined;
}

// Bars and matrices read catalogue statistics and filter-defined custom ones only.
const valeParaMatriz = (codigo: string, e: Estadisticas) => enCatalogo(codigo, e) || propiaDe(codigo, e)?.tipo === "filtros";

export function cambiarTipo(p: PaginaResumen, s: Seleccion | null, tipo: TipoCelda, e: Estadisticas): void {
  cambiarCeldas(p, s, (celda) => {
    if (tipo === "rango" && enCatalogo(celda.codigo, e) && !tieneColumnaValor(celda.codigo, e)) celda.codigo = "";
    if ((tipo === "rango" || tipo === "matriz") && !valeParaMatriz(celda.codigo, e)) celda.codigo = "";
    if (tipo === "texto" && celda.tipo !== "texto") celda.alinear = "izquierda";
    if (tipo === "stat" && celda.tipo !== "stat") celda.alinear = "centro";
    if (tipo === "matriz" && celda.matriz === "mixto" && celda.codigo !== "" && !tieneCalleApuesta(celda.codigo, e)) celda.matriz = "manos";
    celda.tipo = tipo;
  });
}

export const bandasPorDefecto = (codigo: string): Umbral[] => (kUmbralesPorDefecto[codigo] ?? []).map((u) => ({ ...u }));

export function elegirEstadistica(p: PaginaResumen, s: Seleccion | null, codigo: string, e: Estadisticas): void {
  cambiarCeldas(p, s, (celda) => {
    if (celda.tipo !== "rango" && celda.tipo !== "matriz") celda.tipo = "stat";
    celda.codigo = codigo;
    if (celda.tipo === "matriz" && celda.matriz === "mixto" && !tieneCalleApuesta(codigo, e)) celda.matriz = "manos";
    if (celda.tipo === "stat" && celda.colores.length === 0) celda.colores = bandasPorDefecto(codigo);
  });
}

export interface OpcionPicker {
  codigo: string;
  nombre: string;
}

export interface GrupoPicker {
  titulo: string;
  opciones: OpcionPicker[];
}

// The picker's groups for a kind of cell: the general codes (value cells only), the catalogue by category (range
// bars: only statistics with hand-value classes), then the custom statistics; the search is accent- and case-blind.
export function gruposPicker(tipo: TipoCelda, e: Estadisticas, busqueda: string): GrupoPicker[] {
  const buscada = normalizarBusqueda(busqueda);
  const filtrar = (opciones: OpcionPicker[]) => opciones.filter((o) => coincide(buscada, [o.nombre, o.codigo]));
  const grupos: GrupoPicker[] = [];
  if (tipo === "stat") {
    grupos.push({ titulo: traducir("resumenes.especiales"), opciones: kCodigosEspeciales.map((c) => ({ codigo: c, nombre: traducir(`resumenes.especial.${c}`) })) });
  }
  const ofrecidas = e.catalogo.filter((x) => tipo !== "rango" || columnaValor(calleDe(x.codigo).calle) !== null);
  const porCodigo = new Map(ofrecidas.map((x) => [x.codigo, x]));
  const listados = new Set<string>();
  for (const categoria of CATEGORIAS_ESTADISTICAS) {
    const opciones = categoria.codigos.flatMap((c) => {
      const x = porCodigo.get(c);
      if (!x) return [];
      listados.add(c);
      return [{ codigo: c, nombre: x.nombre }];
    });
    grupos.push({ titulo: traducir(categoria.clave), opciones });
  }
  grupos.push({ titulo: traducir(kCategoriaOtras), opciones: ofrecidas.filter((x) => !listados.has(x.codigo)).map((x) => ({ codigo: x.codigo, nombre: x.nombre })) });
  const propias = e.propias.filter((x) => tipo === "stat" || x.tipo === "filtros");
  grupos.push({ titulo: traducir("resumenes.propias"), opciones: propias.map((x) => ({ codigo: `${kPrefijoPropia}${x.id}`, nombre: x.nombre })) });
  return grupos.map((g) => ({ ...g, opciones: filtrar(g.opciones) })).filter((g) => g.opciones.length > 0);
}

// --- Colour bands -------------------------------------------------------------------------------------------

const ordenadas = (bandas: Umbral[]) => [...bandas].sort((a, b) => a.hasta - b.hasta);

// A new band up to ten more than the last (10 for the first), at most 100; none past six.
export function anadirTramo(bandas: readonly Umbral[]): Umbral[] {
  if (bandas.length >= kMaximoTramos) return [...bandas];
  const ultimo = bandas.at(-1);
  return [...bandas, { hasta: ultimo ? Math.min(100, ultimo.hasta + 10) : 10, color: kColorTramoNuevo }];
}

// A band's limit (finite numbers only) or colour ("#" and six hex digits only); the bands sorted again.
export function editarTramo(bandas: readonly Umbral[], i: number, cambio: { hasta?: string; color?: string }): Umbral[] {
  const copia = bandas.map((b) => ({ ...b }));
  if (!copia[i]) return copia;
  if (cambio.hasta !== undefined) {
    const n = Number(cambio.hasta.trim().replace(",", "."));
    if (cambio.hasta.trim() !== "" && Number.isFinite(n)) copia[i].hasta = n;
  }
  if (cambio.color !== undefined && /^#[0-9a-fA-F]{6}$/.test(cambio.color)) copia[i].color = cambio.color.toLowerCase();
  return ordenadas(copia);
}

export const quitarTramo = (bandas: readonly Umbral[], i: number): Umbral[] => bandas.filter((_, j) => j !== i).map((b) => ({ ...b }));

// --- Pages --------------------------------------------------------------------------------------------------

// A page or a separator after the current one; its id, or null at the limit.
export function anadirPagina(r: DocumentoResumen, actual: string, separador: boolean): string | null {
  if (r.paginas.length >= kMaximoPaginas) return null;
  const nueva = paginaNueva();
  if (separador) Object.assign(nueva, { separador: true, filas: [[celdaPorDefecto()]], anchos: [0], altos: [0] });
  else nueva.nombre = traducir("resumenes.paginaN", { n: r.paginas.filter((p) => !p.separador).length + 1 });
  const i = r.paginas.findIndex((p) => p.id === actual);
  r.paginas.splice(i < 0 ? r.paginas.length : i + 1, 0, nueva);
  return nueva.id;
}

export function moverPagina(r: DocumentoResumen, id: string, paso: -1 | 1): void {
  const i = r.paginas.findIndex((p) => p.id === id);
  const j = i + paso;
  if (i < 0 || j < 0 || j >= r.paginas.length) return;
  [r.paginas[i], r.paginas[j]] = [r.paginas[j], r.paginas[i]];
}

// Deletes the page (never the last one); the page to select then: the next, else the previous.
export function borrarPagina(r: DocumentoResumen, id: string): string | null {
  const i = r.paginas.findIndex((p) => p.id === id);
  if (i < 0 || r.paginas.length <= 1) return null;
  r.paginas.splice(i, 1);
  return (r.paginas[i] ?? r.paginas[i - 1]).id;
}

// --- Filter tabs --------------------------------------------------------------------------------------------

const vistaNueva = (nombre: string): VistaResumen => leerVista({ nombre }) as VistaResumen;

// A page without tabs gets "Total" and the second tab; else one more. The id of the last added, or null at 10.
export function anadirVista(p: PaginaResumen): string | null {
  if (p.vistas.length >= kMaximoVistas) return null;
  const nuevas =
    p.vistas.length === 0
      ? [vistaNueva(traducir("resumenes.ej.vistaTotal")), vistaNueva(traducir("resumenes.vistaN", { n: 2 }))]
      : [vistaNueva(traducir("resumenes.vistaN", { n: p.vistas.length + 1 }))];
  const usados = new Set(p.vistas.map((v) => v.id));
  for (const v of nuevas) {
    while (usados.has(v.id)) v.id = (leerVista({}) as VistaResumen).id;
    usados.add(v.id);
  }
  p.vistas.push(...nuevas);
  return nuevas[nuevas.length - 1].id;
}

export function moverVista(p: PaginaResumen, id: string, paso: -1 | 1): void {
  const i = p.vistas.findIndex((v) => v.id === id);
  const j = i + paso;
  if (i < 0 || j < 0 || j >= p.vistas.length) return;
  [p.vistas[i], p.vistas[j]] = [p.vistas[j], p.vistas[i]];
}

// The tab to select after deleting one: the next, else the previous, else none.
export function borrarVista(p: PaginaResumen, id: string): string | null {
  const i = p.vistas.findIndex((v) => v.id === id);
  if (i < 0) return null;
  p.vistas.splice(i, 1);
  return (p.vistas[i] ?? p.vistas[i - 1])?.id ?? null;
}

// The bar's effective stack, positions, table sizes and opponents, read as a tab reads them.
export function copiarDeBarra(v: VistaResumen, f: FiltroEditable): VistaResumen {
  const leida = leerVista({
    ...v,
    stackMin: f.stackEfMin,
    stackMax: f.stackEfMax,
    posiciones: f.posiciones,
    jugadores: f.jugadoresMesa,
    rivales: f.rivalesTipo,
  }) as VistaResumen;
  return { ...leida, id: v.id };
}

// --- The clipboard shared by every editor of the window -----------------------------------------------------

export const bloqueCopiado = signal<Bloque | null>(null);
