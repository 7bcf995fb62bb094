// The user's custom statistics: the record and its reader, the stored list (followed across windows, each change
// applied to the list as stored at that moment), imports from documents, and their counters and values in reports.
import { signal } from "@preact/signals";

import { leerTexto } from "../comun/clave_ajuste";
import { cortar, esObjeto } from "../comun/lectura";
import { consultas } from "../filtros/consultas";
import { type FiltroEditable, filtroPorDefecto, leerFiltro } from "../filtros/filtro";
import { variantesPorGrupo } from "../filtros/informe_agrupado";
import { almacenEspejo, seguirCambios } from "../nucleo/espejo";
import {
  analizarPendientes,
  cambiarIds,
  type FilaInformeVariables,
  FORMATOS_VALOR,
  type FormatoValor,
  idsReferenciados,
  valorFormula,
  variablesDeFilaInforme,
} from "./formulas";
import { leerSpot, type SpotPropia } from "./spot_propio";

export interface EstadisticaPropia {
  id: string;
  nombre: string;
  descripcion: string;
  tipo: "filtros" | "formula";
  oportunidad: FiltroEditable;
  hecho: FiltroEditable;
  formula: string;
  formato: FormatoValor;
  decimales: number;
  visible: boolean;
  deHud: boolean;
  spot: SpotPropia | null;
  resumen: string | null;
}

export const kClavePropias = "talvex-tracker.estadisticas-propias.v1";
export const kMaximoPropias = 5000;
export const kMaximoColumnasPropias = 250;
export const kMaximoPropiasContadas = 250;

const kId = /^[a-z0-9]{1,20}$/;
const kResumen = /^[a-zA-Z0-9]{1,16}$/;

// Empty texts are left out when stored; the two the filter reader requires are put back first.
function conTextosVacios(valor: unknown): unknown {
  if (!esObjeto(valor)) return valor;
  const copia: Record<string, unknown> = { ...valor };
  if (Array.isArray(valor.secuencias)) {
    copia.secuencias = valor.secuencias.map((s: unknown) => (esObjeto(s) ? { patron: "", ...s } : s));
  }
  if (esObjeto(valor.contra) && esObjeto(valor.contra.grupo)) {
    copia.contra = { ...valor.contra, grupo: { nombre: "", ...valor.contra.grupo } };
  }
  return copia;
}

// The subject of a statistic's filters is always the row being counted, never one stored with it.
function filtroDePropia(valor: unknown): FiltroEditable {
  const filtro = leerFiltro(conTextosVacios(valor));
  filtro.jugador = "";
  filtro.grupo = null;
  filtro.alias = null;
  filtro.respuesta = null;
  return filtro;
}

function decimalesDe(valor: unknown): number {
  return Number.isInteger(valor) ? Math.min(3, Math.max(0, valor as number)) : 1;
}

export function leerPropia(valor: unknown): EstadisticaPropia | null {
  if (!esObjeto(valor) || typeof valor.id !== "string" || !kId.test(valor.id)) return null;
  const nombre = typeof valor.nombre === "string" ? cortar(valor.nombre.trim(), 40) : "";
  if (nombre === "") return null;
  const tipo = valor.tipo === "formula" ? "formula" : "filtros";
  const filtros = tipo === "filtros";
  return {
    id: valor.id,
    nombre,
    descripcion: typeof valor.descripcion === "string" ? cortar(valor.descripcion, 200) : "",
    tipo,
    oportunidad: filtros ? filtroDePropia(valor.oportunidad) : filtroPorDefecto(),
    hecho: filtros ? filtroDePropia(valor.hecho) : filtroPorDefecto(),
    formula: !filtros && typeof valor.formula === "string" ? cortar(valor.formula, 500) : "",
    formato: (FORMATOS_VALOR as readonly unknown[]).includes(valor.formato) ? (valor.formato as FormatoValor) : "numero",
    decimales: decimalesDe(valor.decimales),
    visible: valor.visible !== false,
    deHud: valor.deHud === true,
    spot: filtros ? leerSpot(valor.spot) : null,
    resumen: typeof valor.resumen === "string" && kResumen.test(valor.resumen) ? valor.resumen : null,
  };
}

// Records that read, first of each id, the first 5,000; anything but a list gives none.
export function leerPropias(valor: unknown): EstadisticaPropia[] {
  const salida: EstadisticaPropia[] = [];
  const ids = new Set<string>();
  for (const entrada of Array.isArray(valor) ? valor : []) {
    if (salida.length >= kMaximoPropias) break;
    const propia = leerPropia(entrada);
    if (!propia || ids.has(propia.id)) continue;
    ids.add(propia.id);
    salida.push(propia);
  }
  return salida;
}

// The statistics a document carries: more than the limit refuses the whole list (null); otherwise the entries
// that read, first of each id.
export function leerPropiasDocumento(valor: unknown): EstadisticaPropia[] | null {
  if (Array.isArray(valor) && valor.length > kMaximoPropias) return null;
  return leerPropias(valor);
}

const vacio = (v: unknown) => v === null || v === undefined || v === "" || (Array.isArray(v) && v.length === 0);

// Inside a filter false flags go too, but for the three whose false means something.
const kFalsoConSentido = new Set(["hace", "allIn", "showdown"]);

function compactarValor(valor: unknown, enFiltro: boolean, enAccion = false): unknown {
  if (Array.isArray(valor)) return valor.map((v) => compactarValor(v, enFiltro));
  if (!esObjeto(valor)) return valor;
  const salida: Record<string, unknown> = {};
  for (const [clave, v] of Object.entries(valor)) {
    if (vacio(v)) continue;
    if (enFiltro && v === false && !kFalsoConSentido.has(clave)) continue;
    if (enAccion && ((clave === "hace" && v === true) || (clave === "momento" && v === "cualquiera"))) continue;
    salida[clave] =
      enFiltro && clave === "acciones" && Array.isArray(v)
        ? v.map((c) => compactarValor(c, true, true))
        : compactarValor(v, enFiltro || clave === "oportunidad" || clave === "hecho");
  }
  return salida;
}

// What is stored: defaults left out, restored by the reader. Documents compact their own records of a
// statistic the same way.
export function compactarRegistro(registro: object): unknown {
  return compactarValor(registro, false);
}

export function compactarPropia(propia: EstadisticaPropia): unknown {
  return compactarRegistro(propia);
}

function leerAlmacen(): EstadisticaPropia[] {
  return leerPropias(leerTexto(almacenEspejo.getItem(kClavePropias)));
}

function analizarFormulasDe(lista: readonly EstadisticaPropia[]): void {
  void analizarPendientes(lista.filter((p) => p.tipo === "formula").map((p) => p.formula));
}

export const listaPropias = signal<readonly EstadisticaPropia[]>(leerAlmacen());

// Reads the list again (at start, and whenever another window has written it).
export function cargarPropias(): void {
  listaPropias.value = leerAlmacen();
  analizarFormulasDe(listaPropias.value);
}

seguirCambios((clave) => {
  if (clave === kClavePropias || clave === null) cargarPropias();
});
analizarFormulasDe(listaPropias.value);

function escribir(lista: readonly EstadisticaPropia[]): void {
  const normal = leerPropias(lista);
  try {
    almacenEspejo.setItem(kClavePropias, JSON.stringify(normal.map(compactarPropia)));
  } catch {
    // The list in memory keeps the change; the mirror tells of refused writes itself.
  }
  listaPropias.value = normal;
  analizarFormulasDe(normal);
}

// Every change starts from the list as stored now, so nothing another window wrote meanwhile is lost.
function cambiar(cambio: (lista: EstadisticaPropia[]) => boolean): boolean {
  const lista = leerAlmacen();
  if (!cambio(lista)) return false;
  escribir(lista);
  return true;
}

function idAleatorio(): string {
  return Math.random().toString(36).slice(2, 12) || "p";
}

function idNuevo(usados: ReadonlySet<string>): string {
  for (;;) {
    const id = idAleatorio();
    if (!usados.has(id)) return id;
  }
}

export function nuevaPropia(tipo: "filtros" | "formula" = "filtros"): EstadisticaPropia {
  return {
    id: idAleatorio(),
    nombre: "",
    descripcion: "",
    tipo,
    oportunidad: filtroPorDefecto(),
    hecho: filtroPorDefecto(),
    formula: "",
    formato: "numero",
    decimales: 1,
    visible: true,
    deHud: false,
    spot: null,
    resumen: null,
  };
}

// The custom statistics a HUD holds, each with the name of the first such HUD. The HUDs sit above this area, so
// the frame registers their reader when the main script starts (principal/registro_areas.tsx); until then none.
export const usosPropias: { enHuds: (propias: readonly EstadisticaPropia[]) => Map<string, string> } = {
  enHuds: () => new Map(),
};

// Refused when it does not read, when it is new and the list is full, or while a HUD holds it; a statistic that
// came with a HUD no HUD uses any more becomes the user's own.
export function guardarPropia(registro: EstadisticaPropia): boolean {
  const propia = leerPropia(registro);
  if (!propia) return false;
  return cambiar((lista) => {
    const indice = lista.findIndex((p) => p.id === propia.id);
    if (indice < 0 && lista.length >= kMaximoPropias) return false;
    if (usosPropias.enHuds(lista).has(propia.id)) return false;
    const guardada = { ...propia, deHud: false };
    if (indice < 0) lista.push(guardada);
    else lista[indice] = guardada;
    return true;
  });
}

export function anadirPropias(registros: readonly EstadisticaPropia[]): boolean {
  return cambiar((lista) => {
    if (lista.length + registros.length > kMaximoPropias) return false;
    lista.push(...registros);
    return true;
  });
}

export function borrarPropia(id: string, protegidas: { has(id: string): boolean }): boolean {
  if (protegidas.has(id)) return false;
  cambiar((lista) => {
    const indice = lista.findIndex((p) => p.id === id);
    if (indice < 0) return false;
    lista.splice(indice, 1);
    return true;
  });
  return true;
}

export function alternarVisible(id: string): void {
  cambiar((lista) => {
    const propia = lista.find((p) => p.id === id);
    if (propia) propia.visible = !propia.visible;
    return propia !== undefined;
  });
}

export function propiasDeResumen(resumen: string | null): EstadisticaPropia[] {
  return listaPropias.value.filter((p) => p.resumen === null || (resumen !== null && p.resumen === resumen));
}

export function guardarPropiasDeResumen(registros: readonly unknown[], resumen: string): void {
  cambiar((lista) => {
    for (const registro of registros) {
      const propia = leerPropia(esObjeto(registro) ? { ...registro, resumen } : registro);
      if (!propia) continue;
      const indice = lista.findIndex((p) => p.id === propia.id);
      if (indice < 0) lista.push(propia);
      else lista[indice] = propia;
    }
    return true;
  });
}

export function borrarPropiasDeResumen(resumen: string): void {
  cambiar((lista) => {
    const resto = lista.filter((p) => p.resumen !== resumen);
    if (resto.length === lista.length) return false;
    lista.splice(0, lista.length, ...resto);
    return true;
  });
}

// Copies a summary's statistics for another summary; references between them point at the copies. Null when the
// copies would not fit.
export function copiarPropiasDeResumen(resumen: string, nuevo: string): Map<string, string> | null {
  let mapa: Map<string, string> | null = new Map();
  cambiar((lista) => {
    const propias = lista.filter((p) => p.resumen === resumen);
    if (propias.length === 0) return false;
    if (lista.length + propias.length > kMaximoPropias) {
      mapa = null;
      return false;
    }
    const usados = new Set(lista.map((p) => p.id));
    const cambios = new Map<string, string>();
    for (const p of propias) {
      const id = idNuevo(usados);
      usados.add(id);
      cambios.set(p.id, id);
    }
    for (const p of propias) {
      const formula = p.tipo === "formula" ? cambiarIds(p.formula, cambios) : p.formula;
      lista.push({ ...structuredClone(p), id: cambios.get(p.id) as string, resumen: nuevo, formula });
    }
    mapa = cambios;
    return true;
  });
  return mapa;
}

export interface ResultadoImportacion {
  mapa: Map<string, string>;
  nuevas: number;
  reutilizadas: number;
}

function firma(p: EstadisticaPropia): string {
  if (p.tipo === "formula") return JSON.stringify(["formula", p.nombre, p.formula, p.formato, p.decimales]);
  return JSON.stringify([p.nombre, p.oportunidad, p.hecho]);
}

// Filter-defined first, then each formula after the formulas it names, so that every reference can be rewritten
// to the id its statistic was given (a cycle is cut where it is met).
function ordenImportacion(registros: readonly unknown[]): EstadisticaPropia[] {
  const leidas = registros.map(leerPropia).filter((p): p is EstadisticaPropia => p !== null);
  const formulas = new Map(leidas.filter((p) => p.tipo === "formula").map((p) => [p.id, p]));
  const ordenadas: EstadisticaPropia[] = [];
  const vistas = new Set<string>();
  const visitar = (propia: EstadisticaPropia) => {
    if (vistas.has(propia.id)) return;
    vistas.add(propia.id);
    for (const id of idsReferenciados(propia.formula)) {
      const referida = formulas.get(id);
      if (referida) visitar(referida);
    }
    ordenadas.push(propia);
  };
  for (const p of formulas.values()) visitar(p);
  return [...leidas.filter((p) => p.tipo === "filtros"), ...ordenadas];
}

interface Importacion {
  paso(propia: EstadisticaPropia): void;
  terminar(): ResultadoImportacion;
}

function importacion(deHud: boolean, resumen: string | null): Importacion {
  const actuales = listaPropias.value;
  const existentes = new Map<string, string>();
  // A summary's own statistics go with it (deleted with it, rewritten with the example), so nothing else
  // leans on them.
  for (const p of actuales) if (p.resumen === null && !existentes.has(firma(p))) existentes.set(firma(p), p.id);
  const usados = new Set(actuales.map((p) => p.id));
  const mapa = new Map<string, string>();
  const preparadas: EstadisticaPropia[] = [];
  let reutilizadas = 0;
  return {
    paso(entrada) {
      const propia = entrada.tipo === "formula" ? { ...entrada, formula: cambiarIds(entrada.formula, mapa) } : entrada;
      const existente = resumen === null ? existentes.get(firma(propia)) : undefined;
      if (existente !== undefined) {
        mapa.set(entrada.id, existente);
        reutilizadas++;
        return;
      }
      const id = idNuevo(usados);
      usados.add(id);
      mapa.set(entrada.id, id);
      preparadas.push({ ...propia, id, visible: false, deHud, resumen });
    },
    terminar() {
      if (preparadas.length > 0 && !anadirPropias(preparadas)) throw new Error("propias");
      return { mapa, nuevas: preparadas.length, reutilizadas };
    },
  };
}

// Statistics that came inside a HUD or summary document; the same statistic already in the list is reused,
// except for a summary, which always owns its own copies. Throws "propias" when they would not fit.
export function importarPropias(
  registros: readonly unknown[],
  deHud: boolean,
  resumen: string | null,
): ResultadoImportacion {
  const curso = importacion(deHud, resumen);
  for (const propia of ordenImportacion(registros)) curso.paso(propia);
  return curso.terminar();
}

// The same, yielding to the page every 100 records with the fraction done; 1 at the end.
export async function importarPropiasConProgreso(
  registros: readonly unknown[],
  deHud: boolean,
  resumen: string | null,
  progreso: (fraccion: number) => void,
): Promise<ResultadoImportacion> {
  const curso = importacion(deHud, resumen);
  const propias = ordenImportacion(registros);
  for (let i = 0; i < propias.length; i++) {
    if (i > 0 && i % 100 === 0) {
      progreso(i / propias.length);
      await new Promise((listo) => setTimeout(listo, 0));
    }
    curso.paso(propias[i]);
  }
  const resultado = curso.terminar();
  progreso(1);
  return resultado;
}

export function columnasPropias(): EstadisticaPropia[] {
  return listaPropias.value.filter((p) => p.visible && p.resumen === null).slice(0, kMaximoColumnasPropias);
}

// The filter-defined statistics whose counters the given ones need: themselves and those their formulas name.
export function propiasNecesarias(registros: readonly EstadisticaPropia[]): EstadisticaPropia[] {
  const dadas = new Map(registros.filter((p) => p.tipo === "filtros").map((p) => [p.id, p]));
  const referidas = new Set(registros.flatMap((p) => (p.tipo === "formula" ? idsReferenciados(p.formula) : [])));
  const salida: EstadisticaPropia[] = [];
  for (const p of listaPropias.value) {
    const dada = dadas.get(p.id);
    if (dada) {
      salida.push(dada);
      dadas.delete(p.id);
    } else if (p.tipo === "filtros" && referidas.has(p.id)) salida.push(p);
  }
  return [...salida, ...dadas.values()].slice(0, kMaximoPropiasContadas);
}

export type ParContadores = readonly [number, number];

export interface EntradaPropias {
  contadores: Map<string, ParContadores>;
  torneos: number | null;
}

interface FilaPropias {
  grupo: string | null;
  contadores?: unknown;
  torneos?: unknown;
}

function par(valor: unknown): ParContadores {
  if (Array.isArray(valor) && typeof valor[0] === "number" && typeof valor[1] === "number") return [valor[0], valor[1]];
  return [0, 0];
}

function entradaDeFila(fila: FilaPropias, propias: readonly EstadisticaPropia[]): EntradaPropias {
  const pares = Array.isArray(fila.contadores) ? fila.contadores : [];
  return {
    contadores: new Map(propias.map((p, i) => [p.id, par(pares[i])])),
    torneos: typeof fila.torneos === "number" ? fila.torneos : null,
  };
}

const ultimaFila = (respuesta: unknown) =>
  Array.isArray(respuesta) && respuesta.length > 0 ? (respuesta[respuesta.length - 1] as FilaPropias) : null;

// Counters by group value (null is the total). Hand groups and board categories are counted one request each,
// as the report counts them.
export async function contadoresPropias(
  filtro: FiltroEditable,
  agrupacion: string,
  propias: readonly EstadisticaPropia[],
  senal?: AbortSignal,
): Promise<Map<string | null, EntradaPropias>> {
  const pares = propias.map((p) => ({ oportunidad: p.oportunidad, hecho: p.hecho }));
  const entradas = new Map<string | null, EntradaPropias>();
  const variantes = variantesPorGrupo(filtro, agrupacion);
  if (!variantes) {
    const filas = await consultas.informePropias(filtro, agrupacion, pares, [], undefined, senal);
    for (const fila of Array.isArray(filas) ? (filas as FilaPropias[]) : []) {
      entradas.set(fila.grupo ?? null, entradaDeFila(fila, propias));
    }
    return entradas;
  }
  const [total, ...porGrupo] = await Promise.all([
    consultas.informePropias(filtro, "total", pares, [], undefined, senal),
    ...variantes.map((v) => consultas.informePropias(v.filtro, "total", pares, [], undefined, senal)),
  ]);
  porGrupo.forEach((respuesta, i) => {
    const fila = ultimaFila(respuesta);
    if (fila) entradas.set(variantes[i].nombre, entradaDeFila(fila, propias));
  });
  const fila = ultimaFila(total);
  if (fila) entradas.set(null, entradaDeFila(fila, propias));
  return entradas;
}

export type ValorPropia = { valor: number | null } | { valor: number | null; veces: number; oportunidades: number };

export function valoresPropias(
  mostradas: readonly EstadisticaPropia[],
  fila: FilaInformeVariables,
  entrada: EntradaPropias | undefined,
  codigos: readonly string[],
): ValorPropia[] {
  const contadores = entrada?.contadores ?? new Map<string, ParContadores>();
  return mostradas.map((p) => {
    if (p.tipo === "formula") {
      const leer = variablesDeFilaInforme(fila, codigos, { propias: contadores, torneos: entrada?.torneos ?? null });
      return { valor: valorFormula(p.formula, leer) };
    }
    const [veces, oportunidades] = contadores.get(p.id) ?? [0, 0];
    return { valor: oportunidades > 0 ? (100 * veces) / oportunidades : null, veces, oportunidades };
  });
}

// The report's rows and, by each row's group, the values of the shown custom statistics. A failed counters
// request fails the whole report.
export async function informeConPropias<F extends FilaInformeVariables & { grupo: string | null }>(
  filtro: FiltroEditable,
  agrupacion: string,
  mostradas: readonly EstadisticaPropia[],
  pedirFilas: () => Promise<F[]>,
  codigos: readonly string[],
  senal?: AbortSignal,
): Promise<[F[], Map<string | null, ValorPropia[]>]> {
  const formulas = mostradas.filter((p) => p.tipo === "formula").map((p) => p.formula);
  const necesarias = propiasNecesarias(mostradas);
  const contar = necesarias.length > 0 || formulas.length > 0;
  const [filas, , entradas] = await Promise.all([
    pedirFilas(),
    analizarPendientes(formulas),
    contar ? contadoresPropias(filtro, agrupacion, necesarias, senal) : Promise.resolve(new Map<string | null, EntradaPropias>()),
  ]);
  const valores = new Map<string | null, ValorPropia[]>();
  for (const fila of filas) valores.set(fila.grupo, valoresPropias(mostradas, fila, entradas.get(fila.grupo), codigos));
  return [filas, valores];
}
