// The player search: its state as the view fills it, the request it becomes, the saved searches and the column
// list with their cleaning, and the pure rules of the view (paging, sorting, the spot, typed numbers).
import { cortar, esObjeto, finito, finitoONulo, listaConNombres, textoHasta } from "../../comun/lectura";
import { kPosiciones } from "../../filtros/constantes";

export const kSalas = ["ipoker", "pokerstars", "winamax"] as const;
export type Sala = (typeof kSalas)[number];
export const kTiposJugador = ["reg", "fish", "nuevo"] as const;
export type TipoJugador = (typeof kTiposJugador)[number];
export const kOperaciones = ["resta", "division"] as const;
export type Operacion = (typeof kOperaciones)[number];

export const kLimitePagina = 100;
export const kMaximoCondiciones = 20;
export const kMaximoGuardadas = 50;
export const kMaximoNombre = 60;
export const kMaximoTexto = 100;
export const kMaximoColumnas = 40;
export const kOtraPropuesta = "st:pfr";
export const kColumnasJugadoresDefecto: readonly string[] = ["vpip", "pfr", "3bet", "wtsd", "wsd"];

export interface Condicion {
  columna: string;
  min: number | null;
  max: number | null;
  operacion?: Operacion;
  otra?: string;
}

export interface BusquedaJugadores {
  texto: string;
  excluirHeroes: boolean;
  conNotas: boolean;
  manosMin: number;
  torneosMin: number;
  spot: string | null;
  salas: Sala[];
  condiciones: Condicion[];
  alguna: boolean;
  tipo: TipoJugador | null;
  orden: string;
  descendente: boolean;
  limite: number;
  desplazamiento: number;
}

// What a saved search keeps: the state without its page.
export type BusquedaSinPagina = Omit<BusquedaJugadores, "limite" | "desplazamiento">;

export interface BusquedaGuardada {
  nombre: string;
  busqueda: BusquedaSinPagina;
}

export function busquedaPorDefecto(): BusquedaJugadores {
  return {
    texto: "",
    excluirHeroes: false,
    conNotas: false,
    manosMin: 0,
    torneosMin: 0,
    spot: null,
    salas: [],
    condiciones: [],
    alguna: false,
    tipo: null,
    orden: "manos",
    descendente: true,
    limite: kLimitePagina,
    desplazamiento: 0,
  };
}

const entero = (v: unknown) => (Number.isInteger(v) && (v as number) >= 0 ? (v as number) : 0);

function leerCondicion(v: unknown): Condicion | null {
  if (!esObjeto(v) || !textoHasta(v.columna, 40)) return null;
  if ((v.min !== null && !finito(v.min)) || (v.max !== null && !finito(v.max))) return null;
  const c: Condicion = { columna: v.columna, min: v.min, max: v.max };
  if ((kOperaciones as readonly unknown[]).includes(v.operacion) && textoHasta(v.otra, 40)) {
    c.operacion = v.operacion as Operacion;
    c.otra = v.otra;
  }
  return c;
}

// A stored or copied search, each field cleaned; anything but an object is unusable.
export function leerBusqueda(v: unknown): BusquedaSinPagina | null {
  if (!esObjeto(v)) return null;
  const condiciones = (Array.isArray(v.condiciones) ? v.condiciones : [])
    .map(leerCondicion)
    .filter((c): c is Condicion => c !== null)
    .slice(0, kMaximoCondiciones);
  return {
    texto: textoHasta(v.texto, kMaximoTexto) ? v.texto : "",
    excluirHeroes: v.excluirHeroes === true,
    conNotas: v.conNotas === true,
    manosMin: entero(v.manosMin),
    torneosMin: entero(v.torneosMin),
    spot: textoHasta(v.spot, 40) ? v.spot : null,
    salas: kSalas.filter((s) => Array.isArray(v.salas) && v.salas.includes(s)),
    condiciones,
    alguna: v.alguna === true,
    tipo: (kTiposJugador as readonly unknown[]).includes(v.tipo) ? (v.tipo as TipoJugador) : null,
    orden: textoHasta(v.orden, 40) ? v.orden : "manos",
    descendente: v.descendente !== false,
  };
}

function leerGuardada(v: unknown): BusquedaGuardada | null {
  if (!esObjeto(v) || typeof v.nombre !== "string") return null;
  const busqueda = leerBusqueda(v.busqueda);
  return busqueda ? { nombre: cortar(v.nombre.trim(), kMaximoNombre), busqueda } : null;
}

export function leerBusquedasGuardadas(v: unknown): BusquedaGuardada[] {
  return listaConNombres(v, leerGuardada, kMaximoGuardadas);
}

const sinPagina = (b: BusquedaSinPagina | BusquedaJugadores): BusquedaSinPagina => leerBusqueda(b) as BusquedaSinPagina;

export function busquedasIguales(a: BusquedaSinPagina | BusquedaJugadores, b: BusquedaSinPagina | BusquedaJugadores): boolean {
  return JSON.stringify(sinPagina(a)) === JSON.stringify(sinPagina(b));
}

export function guardadaActual(lista: readonly BusquedaGuardada[], estado: BusquedaJugadores): BusquedaGuardada | null {
  return lista.find((g) => busquedasIguales(g.busqueda, estado)) ?? null;
}

// An existing name is replaced where it stands; a new one is appended while there is room (a 51st is not kept).
export function guardarBusqueda(
  lista: readonly BusquedaGuardada[],
  nombre: string,
  estado: BusquedaJugadores,
): BusquedaGuardada[] {
  const limpio = cortar(nombre.trim(), kMaximoNombre);
  if (limpio === "") return [...lista];
  const nueva = { nombre: limpio, busqueda: sinPagina(estado) };
  const i = lista.findIndex((g) => g.nombre === limpio);
  if (i >= 0) return lista.map((g, j) => (j === i ? nueva : g));
  return lista.length < kMaximoGuardadas ? [...lista, nueva] : [...lista];
}

export function borrarBusqueda(lista: readonly BusquedaGuardada[], nombre: string): BusquedaGuardada[] {
  return lista.filter((g) => g.nombre !== nombre);
}

export function aplicarGuardada(g: BusquedaGuardada): BusquedaJugadores {
  return { ...sinPagina(g.busqueda), limite: kLimitePagina, desplazamiento: 0 };
}

const kCodigoColumna = /^[a-z0-9_]{1,20}$/;

// Valid codes once each, the first 40; a value that is not a list gives the default.
export function leerColumnasJugadores(v: unknown): string[] {
  if (!Array.isArray(v)) return [...kColumnasJugadoresDefecto];
  const codigos = v.filter((c): c is string => typeof c === "string" && kCodigoColumna.test(c));
  return [...new Set(codigos)].slice(0, kMaximoColumnas);
}

// What the back end takes: exactly its keys (the mode is added by the command).
export function peticionBusqueda(b: BusquedaJugadores): Record<string, unknown> {
  return {
    texto: b.texto,
    excluirHeroes: b.excluirHeroes,
    conNotas: b.conNotas,
    manosMin: b.manosMin,
    torneosMin: b.torneosMin,
    spot: b.spot,
    salas: [...b.salas],
    condiciones: b.condiciones.map((c) =>
      c.operacion ? { columna: c.columna, min: c.min, max: c.max, operacion: c.operacion, otra: c.otra } : { columna: c.columna, min: c.min, max: c.max },
    ),
    alguna: b.alguna,
    tipo: b.tipo,
    orden: b.orden,
    descendente: b.descendente,
    limite: b.limite,
    desplazamiento: b.desplazamiento,
  };
}

// "Manos mín." and "Torneos mín.": the integer part, never below 0; anything else 0.
export function leerMinimo(texto: string): number {
  const n = Number.parseFloat(texto.replace(",", "."));
  return Number.isFinite(n) ? Math.max(0, Math.trunc(n)) : 0;
}

// A condition's bound: "," counts as the decimal point; empty or not a number gives no bound.
export function leerCota(texto: string): number | null {
  const limpio = texto.trim().replace(",", ".");
  if (limpio === "") return null;
  const n = Number(limpio);
  return Number.isFinite(n) ? n : null;
}

export function paginaActual(desplazamiento: number): number {
  return Math.floor(desplazamiento / kLimitePagina) + 1;
}

export function numeroPaginas(total: number): number {
  return Math.max(1, Math.ceil(total / kLimitePagina));
}

// The active header flips its order; another becomes active descending, the nick ascending.
export function ordenarPor(b: BusquedaJugadores, columna: string): BusquedaJugadores {
  if (b.orden === columna) return { ...b, descendente: !b.descendente };
  return { ...b, orden: columna, descendente: columna !== "jugador" };
}

const esDelSpot = (columna: string | undefined) => columna?.startsWith("spot:") === true;

// Choosing a spot sorts by its EV; clearing it drops what named its columns.
export function elegirSpot(b: BusquedaJugadores, spot: string | null): BusquedaJugadores {
  if (spot !== null) return { ...b, spot, orden: "spot:ev", descendente: true, desplazamiento: 0 };
  return {
    ...b,
    spot: null,
    condiciones: b.condiciones.filter((c) => !esDelSpot(c.columna) && !esDelSpot(c.otra)),
    orden: esDelSpot(b.orden) ? "manos" : b.orden,
    desplazamiento: 0,
  };
}

export function anadirCondicion(b: BusquedaJugadores): BusquedaJugadores {
  if (b.condiciones.length >= kMaximoCondiciones) return b;
  return { ...b, condiciones: [...b.condiciones, { columna: "bb100", min: null, max: null }], desplazamiento: 0 };
}

// "=" drops the second column; an operation keeps the one chosen or proposes PFR.
export function fijarOperacion(c: Condicion, operacion: Operacion | null): Condicion {
  const { operacion: _o, otra, ...resto } = c;
  return operacion === null ? resto : { ...resto, operacion, otra: otra ?? kOtraPropuesta };
}

export function quitarFiltros(b: BusquedaJugadores): BusquedaJugadores {
  const { orden, descendente, limite } = b;
  return { ...busquedaPorDefecto(), orden: esDelSpot(orden) ? "manos" : orden, descendente, limite };
}

// One result row as the view uses it; a reply that is not a result gives none.
export interface PosicionJugador {
  posicion: string;
  manos: number;
  bb100: number | null;
  bb100Ev: number | null;
}

export interface SpotJugador {
  veces: number;
  oportunidades: number;
  porcentaje: number | null;
  evBb: number | null;
  evPorMano: number | null;
  beneficio: number | null;
}

export interface FilaJugador {
  jugador: string;
  heroe: boolean;
  manos: number;
  torneos: number;
  netoBb: number | null;
  bb100: number | null;
  bb100Ev: number | null;
  manosContigo: number | null;
  ganadoHeroe: number | null;
  tipo: TipoJugador | null;
  marcador: string | null;
  estadisticas: (number | null)[];
  posiciones: PosicionJugador[];
  spot: SpotJugador | null;
}

export interface ResultadoBusqueda {
  total: number;
  filas: FilaJugador[];
}

function leerFila(v: unknown): FilaJugador | null {
  if (!esObjeto(v) || typeof v.jugador !== "string") return null;
  const s = esObjeto(v.spot) ? v.spot : null;
  return {
    jugador: v.jugador,
    heroe: v.heroe === true,
    manos: entero(v.manos),
    torneos: entero(v.torneos),
    netoBb: finitoONulo(v.netoBb),
    bb100: finitoONulo(v.bb100),
    bb100Ev: finitoONulo(v.bb100Ev),
    manosContigo: finitoONulo(v.manosContigo),
    ganadoHeroe: finitoONulo(v.ganadoHeroe),
    tipo: (kTiposJugador as readonly unknown[]).includes(v.tipo) ? (v.tipo as TipoJugador) : null,
    marcador: typeof v.marcador === "string" ? v.marcador : null,
    estadisticas: Array.isArray(v.estadisticas) ? v.estadisticas.map(finitoONulo) : [],
    posiciones: (Array.isArray(v.posiciones) ? v.posiciones : []).flatMap((p) =>
      esObjeto(p) && typeof p.posicion === "string"
        ? [{ posicion: p.posicion, manos: entero(p.manos), bb100: finitoONulo(p.bb100), bb100Ev: finitoONulo(p.bb100Ev) }]
        : [],
    ),
    spot: s
      ? {
          veces: entero(s.veces),
          oportunidades: entero(s.oportunidades),
          porcentaje: finitoONulo(s.porcentaje),
          evBb: finitoONulo(s.evBb),
          evPorMano: finitoONulo(s.evPorMano),
          beneficio: finitoONulo(s.beneficio),
        }
      : null,
  };
}

export function leerResultado(v: unknown): ResultadoBusqueda {
  if (!esObjeto(v)) return { total: 0, filas: [] };
  const filas = (Array.isArray(v.filas) ? v.filas : []).map(leerFila).filter((f): f is FilaJugador => f !== null);
  return { total: Math.max(entero(v.total), filas.length), filas };
}

// The positions the rows have hands in, in table order.
export function posicionesPresentes(filas: readonly FilaJugador[]): string[] {
  const con = new Set(filas.flatMap((f) => f.posiciones.filter((p) => p.manos > 0).map((p) => p.posicion)));
  return kPosiciones.filter((p) => con.has(p));
}

export interface EntradaEstadistica {
  codigo: string;
  nombre: string;
}

export const kColumnasFijas = [
  "manos",
  "torneos",
  "neto_bb",
  "bb100",
  "bb100_ev",
  "dif_ev",
  "vpip_pfr",
  "manos_contigo",
  "ganado_heroe",
] as const;
export const kColumnasSpot = ["op", "veces", "pct", "ev", "ev_mano", "beneficio"] as const;

export type TipoColumnaCondicion =
  | { tipo: "fija"; clave: string }
  | { tipo: "estadistica"; clave: string; nombre: string }
  | { tipo: "posicion"; clave: string; posicion: string; ev: boolean }
  | { tipo: "spot"; clave: string; campo: (typeof kColumnasSpot)[number] };

// The columns a condition may bound, in the order the list offers them.
export function columnasCondicion(
  catalogo: readonly EntradaEstadistica[],
  posiciones: readonly string[],
  spot: string | null,
): TipoColumnaCondicion[] {
  const salida: TipoColumnaCondicion[] = kColumnasFijas.map((clave) => ({ tipo: "fija", clave }));
  for (const e of catalogo) salida.push({ tipo: "estadistica", clave: "st:" + e.codigo, nombre: e.nombre });
  for (const p of posiciones.length > 0 ? posiciones : kPosiciones) {
    salida.push({ tipo: "posicion", clave: `pos:${p}:bb100`, posicion: p, ev: false });
    salida.push({ tipo: "posicion", clave: `pos:${p}:ev`, posicion: p, ev: true });
  }
  if (spot !== null) for (const campo of kColumnasSpot) salida.push({ tipo: "spot", clave: "spot:" + campo, campo });
  return salida;
}

// VPIP minus PFR of a row, when both are known.
export function vpipMenosPfr(fila: FilaJugador, catalogo: readonly EntradaEstadistica[]): number | null {
  const vpip = fila.estadisticas[catalogo.findIndex((e) => e.codigo === "vpip")] ?? null;
  const pfr = fila.estadisticas[catalogo.findIndex((e) => e.codigo === "pfr")] ?? null;
  return vpip === null || pfr === null ? null : vpip - pfr;
}
