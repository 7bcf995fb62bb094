// The statistic detail's model: a statistic's street, its two filters, the counted report and the cross tables it
// breaks the statistic down with, the summaries over them, the mix of a custom statistic and the cache format.
import { kClasesDebiles } from "../ajustes/paletas";
import { kMaximoAcciones } from "../filtros/acciones";
import { anadirCategoriaBoard, type CategoriaBoardGuardada } from "../filtros/categorias_board";
import { consultas } from "../filtros/consultas";
import { copiarFiltro, type FiltroEditable, normalizarFiltro } from "../filtros/filtro";
import { anadirGrupoMano, type GrupoManoGuardado } from "../filtros/grupos_mano";
import { api } from "../nucleo/api";
import {
  type EstadisticaInforme,
  type EstadisticaTabla,
  type FilaInforme,
  type FilaPedida,
  filasDeTabla,
  type FilaTablaInforme,
} from "./informe";
import type { FilaMezcla } from "./matriz";
import { ponerEstadistica } from "./spots";
import { condicionDeTramo, type TramoTamano } from "./tramos_tamano";

export interface CalleEstadistica {
  calle: number;
  apuesta: boolean;
}

const porCalle = (calle: number, apuestas: readonly string[], otras: readonly string[]) => [
  ...apuestas.map((c) => [c, { calle, apuesta: true }] as const),
  ...otras.map((c) => [c, { calle, apuesta: false }] as const),
];

// The postflop statistics; any other is preflop and no bet.
export const CALLE_ESTADISTICA: Readonly<Record<string, CalleEstadistica>> = Object.fromEntries([
  ...porCalle(
    1,
    ["cbet_f", "rcbet_f", "donk_f", "xr_f", "cbet_f_ip", "cbet_f_oop", "bmcb_f", "bet_f"],
    ["fcbet_f", "ccbet_f", "fmcb_f", "check_f", "wwsf"],
  ),
  ...porCalle(2, ["bmcb_t", "donk_t", "bet_t", "cbet_t"], ["ccbet_t", "fmcb_t", "check_t", "fcbet_t"]),
  ...porCalle(3, ["bet_r", "donk_r", "cbet_r"], ["ccbet_r", "check_r", "fcbet_r", "wtsd", "wsd"]),
]);

export const kNombresCalle = ["preflop", "flop", "turn", "river"] as const;

export function calleDe(codigo: string): CalleEstadistica {
  return Object.hasOwn(CALLE_ESTADISTICA, codigo) ? CALLE_ESTADISTICA[codigo] : { calle: 0, apuesta: false };
}

// The value-class column of a street; none preflop.
export function columnaValor(calle: number): string | null {
  return calle >= 1 && calle <= 3 ? `valor_${kNombresCalle[calle]}` : null;
}

const kClasesFlojas: ReadonlySet<string> = new Set(kClasesDebiles);

// A custom statistic as the detail takes it: its street, whether it measures a bet, the decision index of its
// spot, the catalogue code its mix reads, and its two filters.
export interface PropiaDetalle {
  calle: number;
  apuesta: boolean;
  decision: number | null;
  codigo: string | null;
  oportunidad: FiltroEditable;
  hecho: FiltroEditable;
}

export interface FiltrosDetalle {
  oportunidad: FiltroEditable;
  hecho: FiltroEditable;
  // The hands where he could and did not; none for a custom statistic.
  no: FiltroEditable | null;
}

const soloEstadistica = (filtro: FiltroEditable, codigo: string, estado: "oportunidad" | "hecho" | "no") =>
  ponerEstadistica({ ...filtro, estadisticas: [] }, codigo, estado);

export function filtrosDetalle(codigo: string, filtro: FiltroEditable, propia: PropiaDetalle | null): FiltrosDetalle {
  if (propia) return { oportunidad: propia.oportunidad, hecho: propia.hecho, no: null };
  return {
    oportunidad: soloEstadistica(filtro, codigo, "oportunidad"),
    hecho: soloEstadistica(filtro, codigo, "hecho"),
    no: soloEstadistica(filtro, codigo, "no"),
  };
}

// The entry a custom statistic gets after the catalogue's: its counts over the two filters' hands.
export function entradaSintetica(hechos: number, oportunidades: number): EstadisticaInforme {
  return {
    hechos,
    oportunidades,
    porcentaje: oportunidades > 0 ? (100 * hechos) / oportunidades : null,
    beneficioHecho: null,
    beneficioNo: null,
    dispersion: null,
    netoBbHecho: 0,
    netoEvBbHecho: 0,
    hechosHeroe: 0,
    oportunidadesHeroe: 0,
  };
}

// The rows of a report of which the detail reads the hands and statistics' counts, and the action profits of the
// statistics at the catalogue places `beneficios`: a fraction of the whole rows' work and size (a by-hand report of
// whole rows is megabytes). `catalogo` is the catalogue's codes in its order. With `lugares` (catalogue places,
// the profits' among them), only those statistics are counted, at their places: each counted statistic reads
// two more columns of every hand.
export async function informeContado(
  filtro: FiltroEditable,
  agrupacion: string,
  catalogo: readonly string[],
  beneficios: readonly number[] = [],
  lugares?: readonly number[],
): Promise<FilaTablaInforme[]> {
  const pedido = { codigos: lugares ? lugares.map((i) => catalogo[i]) : catalogo, beneficios: beneficios.map((i) => catalogo[i]) };
  return filasDeTabla((await consultas.informe(filtro, agrupacion, undefined, undefined, pedido)) as FilaPedida[], beneficios, lugares);
}

// Rows of which only the hands are read.
export async function informeManos(filtro: FiltroEditable, agrupacion: string): Promise<FilaPedida[]> {
  return (await consultas.informe(filtro, agrupacion, undefined, undefined, { codigos: [], beneficios: [] })) as FilaPedida[];
}

// Each opportunity row with the synthetic entry of the done row of the same group.
export function unirContados<F extends FilaTablaInforme>(oportunidad: readonly F[], hecho: readonly Pick<FilaInforme, "grupo" | "manos">[]): F[] {
  const total = hecho.length > 0 ? hecho[hecho.length - 1] : null;
  const porGrupo = new Map(hecho.slice(0, -1).map((f) => [f.grupo, f.manos]));
  return oportunidad.map((fila, i) => {
    const esTotal = i === oportunidad.length - 1;
    const hechos = esTotal ? (total?.manos ?? 0) : (porGrupo.get(fila.grupo) ?? 0);
    return { ...fila, estadisticas: [...fila.estadisticas, entradaSintetica(hechos, fila.manos)] };
  });
}

// The counted report: a catalogue statistic's own counters, or a custom one's counted over its two filters. With
// `catalogo` (the catalogue's codes in order) the rows carry only the statistics' counts (see informeContado).
export async function contar(
  filtros: Pick<FiltrosDetalle, "oportunidad" | "hecho">,
  agrupacion: string,
  propia: boolean,
): Promise<FilaInforme[]>;
export async function contar(
  filtros: Pick<FiltrosDetalle, "oportunidad" | "hecho">,
  agrupacion: string,
  propia: boolean,
  catalogo: readonly string[],
): Promise<FilaTablaInforme[]>;
export async function contar(
  filtros: Pick<FiltrosDetalle, "oportunidad" | "hecho">,
  agrupacion: string,
  propia: boolean,
  catalogo?: readonly string[],
): Promise<FilaTablaInforme[]> {
  if (catalogo) {
    if (!propia) return informeContado(filtros.oportunidad, agrupacion, catalogo);
    const [oportunidad, hecho] = await Promise.all([
      informeContado(filtros.oportunidad, agrupacion, catalogo),
      informeManos(filtros.hecho, agrupacion),
    ]);
    return unirContados(oportunidad, hecho);
  }
  if (!propia) return (await consultas.informe(filtros.oportunidad, agrupacion)) as FilaInforme[];
  const [oportunidad, hecho] = (await Promise.all([
    consultas.informe(filtros.oportunidad, agrupacion),
    consultas.informe(filtros.hecho, agrupacion),
  ])) as [FilaInforme[], FilaInforme[]];
  return unirContados(oportunidad, hecho);
}

export interface FilaCruzada {
  a: string | null;
  b: string | null;
  manos: number;
  beneficio: number | null;
}

// Hands by two classifications; a custom statistic has no action profit of its own.
export async function cruzar(hecho: FiltroEditable, a: string, b: string, codigo: string | null): Promise<FilaCruzada[]> {
  const filas = (await api.informeCruzado(normalizarFiltro(hecho), a, b, codigo ?? "vpip")) as FilaCruzada[];
  return codigo === null ? filas.map((f) => ({ ...f, beneficio: null })) : filas;
}

// The hands of each b value among the rows of one a value (or of every row, with no a).
export function manosPorB(filas: readonly FilaCruzada[], a?: string | null): Map<string, number> {
  const mapa = new Map<string, number>();
  for (const f of filas) {
    if ((a !== undefined && f.a !== a) || f.b === null) continue;
    mapa.set(f.b, (mapa.get(f.b) ?? 0) + f.manos);
  }
  return mapa;
}

export interface Reparto3 {
  partes: number[];
  total: number;
}

function reparto(mapa: ReadonlyMap<string, number>, grupos: readonly ((valor: string) => boolean)[]): Reparto3 | null {
  const partes = grupos.map(() => 0);
  for (const [valor, manos] of mapa) {
    const i = grupos.findIndex((g) => g(valor));
    if (i >= 0) partes[i] += manos;
  }
  const total = partes.reduce((s, n) => s + n, 0);
  return total > 0 ? { partes: partes.map((n) => (100 * n) / total), total } : null;
}

// The opponents' response: fold, call and raise percentages.
export const resumenRespuesta = (mapa: ReadonlyMap<string, number>) =>
  reparto(mapa, [(v) => v === "fold", (v) => v === "call", (v) => v === "raise"]);

// What he does next: bet (a line starting with B or R) and check percentages.
export const resumenSiguiente = (mapa: ReadonlyMap<string, number>) =>
  reparto(mapa, [(v) => v.startsWith("B") || v.startsWith("R"), (v) => v.startsWith("X")]);

// The hands of the rows and their hand-weighted action profit over the rows that have one.
export function resumenTamano(filas: readonly Pick<FilaCruzada, "manos" | "beneficio">[]): {
  manos: number;
  beneficio: number | null;
} {
  let manos = 0;
  let conBeneficio = 0;
  let suma = 0;
  for (const f of filas) {
    manos += f.manos;
    if (f.beneficio !== null && Number.isFinite(f.beneficio)) {
      conBeneficio += f.manos;
      suma += f.beneficio * f.manos;
    }
  }
  return { manos, beneficio: conBeneficio > 0 ? suma / conBeneficio : null };
}

// Report rows with a group as a map group → hands.
export function manosPorGrupo(filas: readonly Pick<FilaInforme, "grupo" | "manos">[]): Map<string, number> {
  const mapa = new Map<string, number>();
  for (const f of filas.slice(0, -1)) if (f.grupo !== null) mapa.set(f.grupo, (mapa.get(f.grupo) ?? 0) + f.manos);
  return mapa;
}

// The hand-weighted action profit of the weak classes, from value-class rows.
export function beneficioFlojas(filas: readonly FilaTablaInforme[], indice: number): number | null {
  return resumenTamano(
    filas
      .filter((f) => f.grupo !== null && kClasesFlojas.has(f.grupo))
      .map((f) => ({ manos: f.manos, beneficio: f.estadisticas[indice]?.beneficioHecho ?? null })),
  ).beneficio;
}

// A custom statistic's mix by decision: rows with no such decision go, and an all-in counts as a bet when the
// mix has bets, else as a raise.
export function mezclaDeDecision(filas: readonly FilaMezcla[]): FilaMezcla[] {
  const conApuesta = filas.some((f) => f.accion === "B");
  return filas
    .filter((f) => f.accion !== "N")
    .map((f) => (f.accion === "A" ? { ...f, accion: conApuesta ? "B" : "R" } : f));
}

// Cached values as JSON: maps travel as {"__mapa__": [[key, value], …]}, and report rows keep only the entries
// of the shown statistic and of its call alternative.
export function serializarCache(valor: unknown, conservar: ReadonlySet<number>): string {
  return JSON.stringify(valor, function (clave, v: unknown) {
    if (v instanceof Map) return { __mapa__: [...v.entries()] };
    if (clave === "estadisticas" && Array.isArray(v)) return v.map((e, i) => (conservar.has(i) ? e : null));
    return v;
  });
}

export function leerCache(texto: string): unknown {
  return JSON.parse(texto, (_clave, v: unknown) => {
    if (v !== null && typeof v === "object" && !Array.isArray(v) && Array.isArray((v as { __mapa__?: unknown }).__mapa__)) {
      return new Map((v as { __mapa__: [unknown, unknown][] }).__mapa__);
    }
    return v;
  });
}

export interface AlmacenDetalle {
  leer(clave: string): string | null | undefined;
  guardar(clave: string, texto: string): void;
}

// A value from the cache when it holds one that reads, else requested and kept.
export async function conCache<T>(
  almacen: AlmacenDetalle | null,
  clave: string,
  conservar: ReadonlySet<number>,
  pedir: () => Promise<T>,
): Promise<T> {
  const guardado = almacen?.leer(clave);
  if (guardado) {
    try {
      return leerCache(guardado) as T;
    } catch {
      // An unreadable entry is requested again.
    }
  }
  const valor = await pedir();
  almacen?.guardar(clave, serializarCache(valor, conservar));
  return valor;
}

// Each tab's newest request wins: an answer to an older one (the buckets changed while it loaded) is dropped, so
// that an answer arriving late never overwrites a newer one.
export class PeticionesPestanas<T> {
  private readonly ultimas = new Map<T, number>();
  private siguiente = 0;

  seguir<V>(pestana: T, peticion: Promise<V>, aplicar: (valor: V) => void, fallar: (error: unknown) => void): void {
    const n = ++this.siguiente;
    this.ultimas.set(pestana, n);
    const vigente = () => this.ultimas.get(pestana) === n;
    peticion.then(
      (valor) => vigente() && aplicar(valor),
      (error) => vigente() && fallar(error),
    );
  }
}

// The statistic's figures in the opportunity total; the counts against the user himself only where they were asked.
export type EntradaDetalle = EstadisticaTabla & Partial<Pick<EstadisticaInforme, "hechosHeroe" | "oportunidadesHeroe">>;

export interface CabeceraDetalle {
  // The opportunity total's hands, and the statistic's entry in it.
  totalOportunidad: { manos: number; entrada: EntradaDetalle | null } | null;
  // Its own figures: the done hands are not asked for their statistics.
  totalHecho: Omit<FilaInforme, "estadisticas"> | null;
  // Value-class rows (with a group) of the done and of the counted opportunity reports; empty preflop.
  rangoHecho: FilaTablaInforme[];
  rangoOportunidad: FilaTablaInforme[];
}

const ultimaDe = <F>(filas: readonly F[]) => (filas.length > 0 ? filas[filas.length - 1] : null);
const conGrupo = <F extends { grupo: string | null }>(filas: readonly F[]) => filas.slice(0, -1).filter((f) => f.grupo !== null);

// The opportunity total of the statistic at the catalogue place `indice`, or of a custom statistic. Only a whole
// row counts the hands against the user himself, and it costs several times the statistic's own figures: it is
// asked for only when they are shown (`contraTi`).
async function totalOportunidad(
  filtros: FiltrosDetalle,
  propia: boolean,
  catalogo: readonly string[],
  indice: number,
  contraTi: boolean,
): Promise<CabeceraDetalle["totalOportunidad"]> {
  if (propia) {
    const fila = ultimaDe(await contar(filtros, "total", true, []));
    return fila && { manos: fila.manos, entrada: fila.estadisticas[0] ?? null };
  }
  if (contraTi) {
    const fila = ultimaDe(await contar(filtros, "total", false));
    return fila && { manos: fila.manos, entrada: fila.estadisticas[indice] ?? null };
  }
  const fila = ultimaDe(await informeContado(filtros.oportunidad, "total", [catalogo[indice]], [0]));
  return fila && { manos: fila.manos, entrada: fila.estadisticas[0] ?? null };
}

// `catalogo` is the catalogue's codes in order, `indice` the statistic's place in it (its action profit by value
// class is shown; a custom statistic has none). `contraTi`: whether its counts against the user are shown.
export async function cargarCabeceraDetalle(
  filtros: FiltrosDetalle,
  calle: number,
  propia: boolean,
  catalogo: readonly string[],
  indice: number,
  contraTi: boolean,
): Promise<CabeceraDetalle> {
  const columna = columnaValor(calle);
  const beneficios = !propia && indice >= 0 ? [indice] : [];
  const [oportunidad, hecho, rangoHecho, rangoOportunidad] = await Promise.all([
    totalOportunidad(filtros, propia, catalogo, indice, contraTi),
    informeManos(filtros.hecho, "total"),
    columna ? informeContado(filtros.hecho, columna, catalogo, beneficios) : Promise.resolve([]),
    columna ? contar(filtros, columna, propia, catalogo) : Promise.resolve([]),
  ]);
  return {
    totalOportunidad: oportunidad,
    totalHecho: ultimaDe(hecho),
    rangoHecho: conGrupo(rangoHecho),
    rangoOportunidad: conGrupo(rangoOportunidad),
  };
}

// The done filter facing the user himself: opponents include one of his accounts.
export function filtroContraTi(hecho: FiltroEditable): FiltroEditable {
  return {
    ...hecho,
    contra: { grupo: { nombre: "", minManos: 1, excluirHeroes: false, soloHeroes: true, rangos: [] }, hay: true },
  };
}

export interface FilaTramo {
  tramo: TramoTamano;
  manos: number;
  entrada: EstadisticaInforme | null;
  rango: Map<string, number>;
  respuesta: Map<string, number>;
  siguiente: Map<string, number>;
}

// The user's buckets, each its own reports over the done filter with the bucket's size condition; null, asking
// nothing, when the done filter already holds the most conditions: without its own condition every bucket would
// count all the done hands.
export async function cargarTramos(
  filtros: FiltrosDetalle,
  calle: number,
  tramos: readonly TramoTamano[],
  indice: number,
  totalOportunidad: CabeceraDetalle["totalOportunidad"],
  propia: boolean,
): Promise<FilaTramo[] | null> {
  if (filtros.hecho.acciones.length >= kMaximoAcciones) return null;
  const columna = columnaValor(calle);
  const resp = `resp_${kNombresCalle[calle]}`;
  const linea = calle < 3 ? `linea_${kNombresCalle[calle + 1]}` : null;
  return Promise.all(
    tramos.map(async (tramo) => {
      const hecho = copiarFiltro(filtros.hecho);
      hecho.acciones.push(condicionDeTramo(tramo, calle));
      const pedir = (agrupacion: string | null) =>
        agrupacion ? (consultas.informe(hecho, agrupacion) as Promise<FilaInforme[]>) : Promise.resolve([] as FilaInforme[]);
      const [total, rango, respuesta, siguiente] = await Promise.all([pedir("total"), pedir(columna), pedir(resp), pedir(linea)]);
      const fila = ultimaDe(total);
      const manos = fila?.manos ?? 0;
      const entrada = propia ? entradaSintetica(manos, totalOportunidad?.manos ?? 0) : (fila?.estadisticas[indice] ?? null);
      return { tramo, manos, entrada, rango: manosPorGrupo(rango), respuesta: manosPorGrupo(respuesta), siguiente: manosPorGrupo(siguiente) };
    }),
  );
}

// Hand groups the detail breaks the range by: saved ones of the street that the done filter does not already use.
export const kMaximoGruposDetalle = 40;

export function gruposDelDetalle(guardados: readonly GrupoManoGuardado[], calle: number, hecho: FiltroEditable): GrupoManoGuardado[] {
  const usados = new Set(hecho.gruposMano.map((g) => g.nombre));
  return guardados.filter((g) => g.calle === calle && !usados.has(g.nombre)).slice(0, kMaximoGruposDetalle);
}

export interface FilaGrupoDetalle {
  nombre: string;
  manos: number;
  porcentaje: number | null;
  beneficio: number | null;
}

// Per group: the done hands with it, and the statistic's percentage and profit counted with it; groups without
// hands are left out. One group at a time, so that a detail closed meanwhile (`sigue` false) asks no more: it
// throws then, so that no partial list is kept.
export async function cargarGruposMano(
  filtros: Pick<FiltrosDetalle, "oportunidad" | "hecho">,
  grupos: readonly GrupoManoGuardado[],
  indice: number,
  propia: boolean,
  sigue: () => boolean = () => true,
): Promise<FilaGrupoDetalle[]> {
  const filas: FilaGrupoDetalle[] = [];
  for (const grupo of grupos) {
    if (!sigue()) throw new Error("detalle cerrado");
    const con = (f: FiltroEditable) => ({ ...f, gruposMano: anadirGrupoMano(f, grupo) });
    const conGrupoAnadido = { oportunidad: con(filtros.oportunidad), hecho: con(filtros.hecho) };
    const [hecho, contado] = await Promise.all([
      consultas.informe(conGrupoAnadido.hecho, "total") as Promise<FilaInforme[]>,
      contar(conGrupoAnadido, "total", propia),
    ]);
    const manos = ultimaDe(hecho)?.manos ?? 0;
    if (manos <= 0) continue;
    filas.push({
      nombre: grupo.nombre,
      manos,
      porcentaje: ultimaDe(contado)?.estadisticas[indice]?.porcentaje ?? null,
      beneficio: ultimaDe(hecho)?.estadisticas[indice]?.beneficioHecho ?? null,
    });
  }
  return filas;
}

// Board categories the boards tab adds: saved ones of the street or an earlier one.
export function categoriasDelDetalle(guardadas: readonly CategoriaBoardGuardada[], calle: number): CategoriaBoardGuardada[] {
  return guardadas.filter((c) => c.calle <= calle);
}

export interface FilaCategoriaDetalle {
  nombre: string;
  total: FilaInforme;
  rango: Map<string, number>;
  respuesta: Map<string, number>;
  siguiente: Map<string, number>;
}

// Per category, added to both filters: the counted total and the done hands by value class, response and next
// line; categories without opportunities are left out.
export async function cargarCategoriasBoard(
  filtros: Pick<FiltrosDetalle, "oportunidad" | "hecho">,
  categorias: readonly CategoriaBoardGuardada[],
  calle: number,
  indice: number,
  propia: boolean,
): Promise<FilaCategoriaDetalle[]> {
  const columna = columnaValor(calle);
  const resp = `resp_${kNombresCalle[calle]}`;
  const linea = calle > 0 && calle < 3 ? `linea_${kNombresCalle[calle + 1]}` : null;
  const filas = await Promise.all(
    categorias.map(async (categoria) => {
      const con = (f: FiltroEditable) => ({ ...f, boards: anadirCategoriaBoard(f, categoria) });
      const conCategoria = { oportunidad: con(filtros.oportunidad), hecho: con(filtros.hecho) };
      const pedir = (agrupacion: string | null) =>
        agrupacion ? (consultas.informe(conCategoria.hecho, agrupacion) as Promise<FilaInforme[]>) : Promise.resolve([] as FilaInforme[]);
      const [contado, rango, respuesta, siguiente] = await Promise.all([
        contar(conCategoria, "total", propia),
        pedir(columna),
        pedir(resp),
        pedir(linea),
      ]);
      const total = ultimaDe(contado);
      if (!total || (total.estadisticas[indice]?.oportunidades ?? 0) <= 0) return null;
      return {
        nombre: categoria.nombre,
        total,
        rango: manosPorGrupo(rango),
        respuesta: manosPorGrupo(respuesta),
        siguiente: manosPorGrupo(siguiente),
      };
    }),
  );
  return filas.filter((f): f is FilaCategoriaDetalle => f !== null);
}
