// The statistics page's state (kept while the window lives) and what one load of it requests.
import { signal } from "@preact/signals";

import { claveAjuste } from "../comun/clave_ajuste";
import { consultas } from "../filtros/consultas";
import { copiarFiltro, type FiltroEditable, filtroPorDefecto, normalizarFiltro } from "../filtros/filtro";
import { informeAgrupado, variantesPorGrupo } from "../filtros/informe_agrupado";
import type { Cabecera } from "./cabecera";
import { cacheCabeceras } from "./cache_detalle";
import { type EjeGrafica, type PuntoGrafica } from "./grafica";
import {
  COLUMNAS_POR_DEFECTO,
  type FilaInforme,
  type FilaPedida,
  filasDeTabla,
  type FilaTablaInforme,
  filaTotal,
  type PedidoInforme,
} from "./informe";
import { type EstadisticaPropia, informeConPropias, type ValorPropia } from "./propias";
import {
  COLUMNA_RESPUESTA,
  ESTADISTICA_CALL,
  filtroBase,
  filtroOportunidad,
  spotActivo,
  spotDelFiltro,
  sumarRespuestas,
} from "./spots";

export const kVistas = ["informe", "perfil", "spots", "matriz", "grafica", "manos"] as const;
export type Vista = (typeof kVistas)[number];
export const kMaximoPaneles = 3;

// The report columns preference: the whole list when it is a list of texts, else the default.
export const columnasInforme = claveAjuste<readonly string[]>("talvex-tracker.columnas.v1", (v) =>
  Array.isArray(v) && v.every((c) => typeof c === "string") ? (v as string[]) : COLUMNAS_POR_DEFECTO,
);

export function crearEstadoPagina() {
  return {
    vista: signal<Vista>("informe"),
    agrupacion: signal("posicion"),
    paneles: signal<readonly FiltroEditable[]>([]),
    columnas: signal<readonly string[]>(columnasInforme.leer()),
  };
}

export type EstadoPagina = ReturnType<typeof crearEstadoPagina>;

// The main window's page state lives as long as the window, across section changes.
let estadoVentana: EstadoPagina | null = null;

export function estadoPaginaVentana(): EstadoPagina {
  estadoVentana ??= crearEstadoPagina();
  return estadoVentana;
}

// Whoever opens a subject's reports from elsewhere (another section, a filter link) shows the report view.
export function verInformeEstadisticas(): void {
  if (estadoVentana) estadoVentana.vista.value = "informe";
}

// Appends a copy of the filter; beyond three the oldest goes.
export function fijarPanel(paneles: readonly FiltroEditable[], filtro: FiltroEditable): FiltroEditable[] {
  return [...paneles, copiarFiltro(filtro)].slice(-kMaximoPaneles);
}

export const tieneSujeto = (f: FiltroEditable) => f.jugador.trim() !== "" || f.alias !== null || f.grupo !== null;

// The header's figures, kept by filter (a new grouping or sub-view asks nothing again) or requested in parallel:
// the filter's total, the subject's base total, and with an active spot its opportunity total and (for "hecho"
// with a response column) the opponents' responses. `catalogo` is the catalogue's codes in its order. `senal`
// aborts them.
// `tabla` is the report table shown beside the header (grouping "total" without one) and the statistics its
// rows count: the table's own request answers its total row too, so the header asks that very request, which
// the program computes once for both. Null asks for the total as a whole row, which the spots table reads; an
// active spot always does.
export async function cargarCabecera(
  filtro: FiltroEditable,
  conRespuestas: boolean,
  catalogo: readonly string[],
  senal?: AbortSignal,
  tabla: TablaCabecera | null = null,
): Promise<Cabecera> {
  const entera = tabla === null || spotActivo(spotDelFiltro(filtro));
  const clave = (completa: boolean) => JSON.stringify([normalizarFiltro(filtro), conRespuestas, completa]);
  const guardada = cacheCabeceras.get(clave(true)) ?? (entera ? undefined : cacheCabeceras.get(clave(false)));
  if (guardada) return guardada;
  const cabecera = await pedirCabecera(filtro, conRespuestas, catalogo, senal, entera ? null : tabla);
  cacheCabeceras.set(clave(entera), cabecera);
  return cabecera;
}

// Rows without statistics: of the base total and of the responses only the hands are read.
const kSinEstadisticas: PedidoInforme = { codigos: [], beneficios: [] };

export interface TablaCabecera {
  agrupacion: string;
  contados: ReadonlySet<string> | null;
}

// Only the filter's total is a whole row (the spots table reads every figure of it); the other reports ask for
// what the header reads of them, at a fraction of the work. A filter with no condition of its own is its base,
// and one report gives both.
async function pedirCabecera(
  filtro: FiltroEditable,
  conRespuestas: boolean,
  catalogo: readonly string[],
  senal: AbortSignal | undefined,
  tabla: TablaCabecera | null,
): Promise<Cabecera> {
  const spot = spotDelFiltro(filtro);
  const activo = spotActivo(spot);
  const columna = activo && spot.estado === "hecho" && conRespuestas ? COLUMNA_RESPUESTA[spot.codigo] : undefined;
  const base = filtroBase(filtro, () => filtroPorDefecto());
  const esBase = JSON.stringify(normalizarFiltro(base)) === JSON.stringify(normalizarFiltro(filtro));
  const call = activo ? ESTADISTICA_CALL[spot.codigo] : undefined;
  const indiceCall = call ? catalogo.indexOf(call) : -1;
  const pedidoOportunidad: PedidoInforme = { codigos: catalogo, beneficios: indiceCall >= 0 ? [catalogo[indiceCall]] : [] };
  // A grouping by saved groups asks one report per group: its general total is the one the header shares.
  const conTabla = tabla && variantesPorGrupo(filtro, tabla.agrupacion) ? { ...tabla, agrupacion: "total" } : tabla;
  const [filas, filasBase, oportunidad, respuestas] = await Promise.all([
    conTabla === null
      ? (consultas.informe(filtro, "total", undefined, senal) as Promise<FilaInforme[]>)
      : filasTabla(filtro, conTabla.agrupacion, catalogo, conTabla.contados, senal),
    esBase ? Promise.resolve(null) : (consultas.informe(base, "total", undefined, senal, kSinEstadisticas) as Promise<FilaPedida[]>),
    activo
      ? (consultas.informe(filtroOportunidad(filtro), "total", undefined, senal, pedidoOportunidad) as Promise<FilaPedida[]>)
      : Promise.resolve(null),
    columna ? (consultas.informe(filtro, columna, undefined, senal, kSinEstadisticas) as Promise<FilaPedida[]>) : Promise.resolve(null),
  ]);
  const totalOportunidad = oportunidad ? filaTotal(filasDeTabla(oportunidad, indiceCall >= 0 ? [indiceCall] : [])) : null;
  const total = filaTotal<FilaTablaInforme>(filas);
  return {
    total,
    entera: conTabla === null ? (total as FilaInforme | null) : null,
    manosBase: (filasBase ? filaTotal(filasBase) : filaTotal(filas))?.manos ?? null,
    totalOportunidad,
    oportunidades: activo ? (totalOportunidad?.manos ?? 0) : null,
    respuestas: respuestas ? sumarRespuestas(respuestas) : null,
    spot: activo ? spot : null,
  };
}

export type DatosVista =
  | {
      vista: "informe";
      agrupacion: string;
      filas: FilaTablaInforme[];
      // The custom columns shown and their values by row group, kept with the rows they were computed for.
      propias: readonly EstadisticaPropia[];
      valoresPropias: ReadonlyMap<string | null, ValorPropia[]>;
    }
  | { vista: "matriz"; filas: FilaInforme[] }
  | { vista: "grafica"; eje: EjeGrafica; puntos: PuntoGrafica[] }
  | { vista: "perfil" | "spots" | "manos" };

// The statistics the report table's rows count: the shown columns (`columnas`), WTSD and W$SD, which the header
// reads off the total row; null, every statistic, while custom columns show, as their formulas may read any.
// Counting sixty-odd statistics took most of a report's time over a large base.
export function contadosTabla(columnas: readonly string[], conPropias: boolean): ReadonlySet<string> | null {
  return conPropias ? null : new Set([...columnas, "wtsd", "wsd"]);
}

// The report table's rows: the counts of the statistics `contados` (null: all) and of the filter's spot, at
// their places in the catalogue (`catalogo`, the codes in its order), and the action profits of the spot.
async function filasTabla(
  filtro: FiltroEditable,
  agrupacion: string,
  catalogo: readonly string[],
  contados: ReadonlySet<string> | null,
  senal?: AbortSignal,
): Promise<FilaTablaInforme[]> {
  const spot = spotDelFiltro(filtro);
  const indiceSpot = spot ? catalogo.indexOf(spot.codigo) : -1;
  const beneficios = indiceSpot >= 0 ? [catalogo[indiceSpot]] : [];
  const lugares = contados ? [...catalogo.keys()].filter((i) => contados.has(catalogo[i]) || i === indiceSpot) : undefined;
  const codigos = lugares ? lugares.map((i) => catalogo[i]) : catalogo;
  const filas = await informeAgrupado(filtro, agrupacion, undefined, senal, { codigos, beneficios });
  return filasDeTabla(filas as unknown as FilaPedida[], indiceSpot >= 0 ? [indiceSpot] : [], lugares);
}

export async function cargarVista(
  filtro: FiltroEditable,
  vista: Vista,
  agrupacion: string,
  eje: EjeGrafica,
  maxPuntos: number,
  // The catalogue's codes, in its order.
  catalogo: readonly string[],
  // The current column's custom columns; null in a pinned panel.
  mostradas: readonly EstadisticaPropia[] | null = null,
  senal?: AbortSignal,
  // The statistics the table's rows count (contadosTabla); null, all of them.
  contados: ReadonlySet<string> | null = null,
): Promise<DatosVista> {
  switch (vista) {
    case "informe": {
      const pedirFilas = () => filasTabla(filtro, agrupacion, catalogo, contados, senal);
      if (!mostradas || mostradas.length === 0) {
        return { vista, agrupacion, filas: await pedirFilas(), propias: [], valoresPropias: new Map() };
      }
      const [filas, valoresPropias] = await informeConPropias(filtro, agrupacion, mostradas, pedirFilas, catalogo, senal);
      return { vista, agrupacion, filas, propias: mostradas, valoresPropias };
    }
    case "matriz": {
      const sinManos = { ...copiarFiltro(filtro), manos169: [], fueraSet: null };
      return { vista, filas: (await consultas.informe(sinManos, "mano", undefined, senal)) as FilaInforme[] };
    }
    case "grafica":
      return { vista, eje, puntos: (await consultas.grafica(filtro, maxPuntos, eje, undefined, senal)) as PuntoGrafica[] };
    default:
      return { vista };
  }
}

// The report of `filtro` by hand class, asked only to have the program load the subject's seats: the user's
// whole mode is answered from the program's summary of his seats, so the first click that needs the seats
// themselves (a spot, a statistic's detail, most filters) would load them from disk. The table's columns are
// the ones those clicks read, and the hand class the one the detail's matrix groups by.
export async function cargarAsientos(
  filtro: FiltroEditable,
  catalogo: readonly string[],
  contados: ReadonlySet<string> | null,
  senal: AbortSignal,
): Promise<void> {
  await filasTabla(filtro, "mano", catalogo, contados, senal);
}

// Each load takes a number; an answer is applied only while its load is still the newest (a superseded load is
// also aborted, but an answer already on its way may still arrive).
export function contadorCargas() {
  let ultima = 0;
  return {
    nueva: () => ++ultima,
    vigente: (n: number) => n === ultima,
  };
}
