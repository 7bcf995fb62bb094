// The editable hand filter that every data view keeps, its default, copy, reading and comparison rules, and its
// conversion into the record the commands receive (`normalizarFiltro`, the only way a filter reaches one).
import { entre, enteroEntre, esObjeto, finitoONulo, lista, textoHasta, unicos } from "../comun/lectura";
import { type CondicionAccion, copiarCondicionAccion, kMaximoAcciones, leerCondicionAccion } from "./acciones";
import {
  type CategoriaBoardDto,
  type CategoriaBoardGuardada,
  categoriaBoardDto,
  copiarCategoriaBoard,
  leerCategoriaBoard,
} from "./categorias_board";
import {
  type AtajoFecha,
  type ColumnaClasificacion,
  esColumnaClasificacion,
  esRapido,
  kAtajosFecha,
  kRivalesTipo,
  type Modo,
  type NombreRapido,
  rapidosEnviados,
  type RivalesTipo,
} from "./constantes";
import { rangoFechaAtajo } from "./fechas";
import { copiarGrupo, type GrupoDto, type GrupoJugadores, grupoDto, leerGrupoJugadores } from "./grupos_jugadores";
import {
  copiarGrupoMano,
  type GrupoManoDto,
  type GrupoManoGuardado,
  grupoManoDto,
  kMaximoEnFiltro,
  leerGrupoMano,
} from "./grupos_mano";
import { modoJuego } from "./modo";

export interface CondicionEstadistica {
  codigo: string;
  estado: "oportunidad" | "hecho" | "no";
}

export interface CondicionTexto {
  columna: ColumnaClasificacion;
  valores: string[];
  prefijo?: true;
}

export interface Secuencia {
  calle: number;
  patron: string;
  exacta: boolean;
}

export interface FueraSet {
  codigo: string;
  nombre: string;
  hecho: string[];
  noHecho: string[];
}

export interface RespuestaRivales {
  columna: string;
  valor: string;
}

export interface Contra {
  grupo: GrupoJugadores;
  hay: boolean;
}

export interface FiltroEditable {
  jugador: string;
  grupo: GrupoJugadores | null;
  alias: number | null;
  contra: Contra | null;
  rivalesTipo: RivalesTipo | null;
  acciones: CondicionAccion[];
  rapidos: NombreRapido[];
  etiquetas: number[];
  marcadas: boolean;
  conNota: boolean;
  boards: CategoriaBoardGuardada[];
  gruposMano: GrupoManoGuardado[];
  buyins: number[];
  fueraSet: FueraSet | null;
  posiciones: string[];
  manos169: string[];
  jugadoresMesa: number[];
  estadisticas: CondicionEstadistica[];
  showdown: boolean | null;
  textos: CondicionTexto[];
  secuencias: Secuencia[];
  desdeUtc: number | null;
  hastaUtc: number | null;
  fechaAtajo: AtajoFecha | null;
  stackEfMin: number | null;
  stackEfMax: number | null;
  respuesta?: RespuestaRivales | null;
  // Figures of a player's own window over every hand of his, whatever the window's game mode.
  todosLosModos?: boolean;
}

// The record the commands take: exactly these 27 keys, nested records without names.
export interface FiltroDto {
  jugador: string;
  alias: number | null;
  grupo: GrupoDto | null;
  rivalesTipo: RivalesTipo | null;
  acciones: CondicionAccion[];
  rapidos: NombreRapido[];
  etiquetas: number[];
  marcadas: boolean;
  conNota: boolean;
  boards: CategoriaBoardDto[];
  gruposMano: GrupoManoDto[];
  buyins: number[];
  fueraSet: { codigo: string; hecho: string[]; noHecho: string[] } | null;
  contra: { grupo: GrupoDto; hay: boolean } | null;
  posiciones: string[];
  manos169: string[];
  jugadoresMesa: number[];
  estadisticas: CondicionEstadistica[];
  showdown: boolean | null;
  textos: CondicionTexto[];
  secuencias: Secuencia[];
  desdeUtc: number | null;
  hastaUtc: number | null;
  stackEfMin: number | null;
  stackEfMax: number | null;
  respuesta: RespuestaRivales | null;
  // Absent: every mode.
  modo?: Modo;
}

export function filtroPorDefecto(jugador = ""): FiltroEditable {
  return {
    jugador,
    grupo: null,
    alias: null,
    contra: null,
    rivalesTipo: null,
    acciones: [],
    rapidos: [],
    etiquetas: [],
    marcadas: false,
    conNota: false,
    boards: [],
    gruposMano: [],
    buyins: [],
    fueraSet: null,
    posiciones: [],
    manos169: [],
    jugadoresMesa: [],
    estadisticas: [],
    showdown: null,
    textos: [],
    secuencias: [],
    desdeUtc: null,
    hastaUtc: null,
    fechaAtajo: null,
    stackEfMin: null,
    stackEfMax: null,
  };
}

const esBuyin = (v: unknown): v is number => Number.isSafeInteger(v) && (v as number) >= 0;

// Off-set condition: a statistic code, the table's name for display, two lists of hand classes.
export function leerFueraSet(valor: unknown): FueraSet | null {
  if (!esObjeto(valor) || !textoHasta(valor.codigo, 40)) return null;
  const clases = (v: unknown) => lista(v).filter((c): c is string => textoHasta(c, 3));
  return {
    codigo: valor.codigo,
    nombre: typeof valor.nombre === "string" ? [...valor.nombre].slice(0, 200).join("") : "",
    hecho: clases(valor.hecho),
    noHecho: clases(valor.noHecho),
  };
}

function copiarTexto(t: CondicionTexto): CondicionTexto {
  const copia: CondicionTexto = { columna: t.columna, valores: [...t.valores] };
  if (t.prefijo === true) copia.prefijo = true;
  return copia;
}

// A deep copy in the record's canonical key order. Fields of a record of unknown age that are missing take
// their defaults, so an old stored filter copies without failing.
export function copiarFiltro(filtro: FiltroEditable): FiltroEditable {
  const f = { ...filtroPorDefecto(), ...(esObjeto(filtro) ? filtro : {}) } as FiltroEditable;
  const respuesta = f.respuesta ? { columna: f.respuesta.columna, valor: f.respuesta.valor } : null;
  return {
    jugador: f.jugador,
    alias: f.alias ?? null,
    grupo: f.grupo ? copiarGrupo(f.grupo) : null,
    rivalesTipo: f.rivalesTipo ?? null,
    acciones: (f.acciones ?? []).map(copiarCondicionAccion),
    rapidos: [...(f.rapidos ?? [])],
    etiquetas: [...(f.etiquetas ?? [])],
    marcadas: f.marcadas ?? false,
    conNota: f.conNota ?? false,
    boards: (f.boards ?? []).map(copiarCategoriaBoard),
    gruposMano: (f.gruposMano ?? []).map(copiarGrupoMano),
    buyins: (f.buyins ?? []).filter(esBuyin),
    fueraSet: leerFueraSet(f.fueraSet),
    contra: f.contra ? { grupo: copiarGrupo(f.contra.grupo), hay: f.contra.hay } : null,
    posiciones: [...f.posiciones],
    manos169: [...f.manos169],
    jugadoresMesa: [...f.jugadoresMesa],
    estadisticas: f.estadisticas.map(({ codigo, estado }) => ({ codigo, estado })),
    showdown: f.showdown,
    textos: f.textos.map(copiarTexto),
    secuencias: f.secuencias.map(({ calle, patron, exacta }) => ({ calle, patron, exacta })),
    desdeUtc: f.desdeUtc,
    hastaUtc: f.hastaUtc,
    fechaAtajo: f.fechaAtajo ?? null,
    stackEfMin: f.stackEfMin ?? null,
    stackEfMax: f.stackEfMax ?? null,
    respuesta,
    ...(f.todosLosModos === true && { todosLosModos: true }),
  };
}

const kEstados = ["oportunidad", "hecho", "no"] as const;

function leerEstadistica(v: unknown): CondicionEstadistica | null {
  if (!esObjeto(v) || !textoHasta(v.codigo, 40) || !entre(kEstados)(v.estado)) return null;
  return { codigo: v.codigo, estado: v.estado };
}

function leerCondicionTexto(v: unknown): CondicionTexto | null {
  if (!esObjeto(v) || !esColumnaClasificacion(v.columna)) return null;
  const t: CondicionTexto = { columna: v.columna, valores: lista(v.valores).filter((x) => textoHasta(x, 40)) };
  if (v.prefijo === true) t.prefijo = true;
  return t;
}

function leerSecuencia(v: unknown): Secuencia | null {
  if (!esObjeto(v) || !enteroEntre(v.calle, 0, 3) || !textoHasta(v.patron, 200)) return null;
  return { calle: v.calle, patron: v.patron, exacta: v.exacta === true };
}

function leerRespuesta(v: unknown): RespuestaRivales | null {
  if (!esObjeto(v) || typeof v.columna !== "string" || !v.columna.startsWith("frente_")) return null;
  if (!esColumnaClasificacion(v.columna) || !textoHasta(v.valor, 40)) return null;
  return { columna: v.columna, valor: v.valor };
}

function leidos<T>(valor: unknown, leer: (v: unknown) => T | null): T[] {
  return lista(valor)
    .map(leer)
    .filter((x): x is T => x !== null);
}

// Reads a filter that came from outside the running page. The input's subject and off-set condition are never
// taken: they belong to the window and to the study set that made them.
export function leerFiltro(valor: unknown): FiltroEditable {
  const filtro = filtroPorDefecto();
  if (!esObjeto(valor)) return filtro;
  filtro.grupo = leerGrupoJugadores(valor.grupo);
  if (esObjeto(valor.contra)) {
    const grupo = leerGrupoJugadores(valor.contra.grupo);
    filtro.contra = grupo ? { grupo, hay: valor.contra.hay === true } : null;
  }
  filtro.rivalesTipo = entre(kRivalesTipo)(valor.rivalesTipo) ? valor.rivalesTipo : null;
  filtro.acciones = leidos(valor.acciones, leerCondicionAccion).slice(0, kMaximoAcciones);
  filtro.rapidos = unicos(lista(valor.rapidos), esRapido);
  filtro.etiquetas = lista(valor.etiquetas)
    .filter((e): e is number => Number.isInteger(e) && (e as number) > 0)
    .slice(0, 50);
  filtro.marcadas = valor.marcadas === true;
  filtro.conNota = valor.conNota === true;
  filtro.boards = leidos(valor.boards, leerCategoriaBoard).slice(0, kMaximoEnFiltro);
  filtro.gruposMano = leidos(valor.gruposMano, leerGrupoMano).slice(0, kMaximoEnFiltro);
  filtro.buyins = unicos(lista(valor.buyins), esBuyin).slice(0, 100);
  filtro.posiciones = lista(valor.posiciones).filter((p): p is string => textoHasta(p, 8));
  filtro.manos169 = lista(valor.manos169).filter((m): m is string => textoHasta(m, 4));
  filtro.jugadoresMesa = lista(valor.jugadoresMesa).filter((n): n is number => enteroEntre(n, 2, 10));
  filtro.estadisticas = leidos(valor.estadisticas, leerEstadistica);
  filtro.showdown = typeof valor.showdown === "boolean" ? valor.showdown : null;
  filtro.textos = leidos(valor.textos, leerCondicionTexto);
  filtro.secuencias = leidos(valor.secuencias, leerSecuencia);
  filtro.desdeUtc = finitoONulo(valor.desdeUtc);
  filtro.hastaUtc = finitoONulo(valor.hastaUtc);
  filtro.fechaAtajo = entre(kAtajosFecha)(valor.fechaAtajo) ? valor.fechaAtajo : null;
  filtro.stackEfMin = finitoONulo(valor.stackEfMin);
  filtro.stackEfMax = finitoONulo(valor.stackEfMax);
  const respuesta = leerRespuesta(valor.respuesta);
  if (respuesta) filtro.respuesta = respuesta;
  return filtro;
}

// A shortcut's dates are computed at the moment of the request, so a saved "today" always means today.
export function normalizarFiltro(filtro: FiltroEditable, modo: Modo = modoJuego.actual.value): FiltroDto {
  const f = copiarFiltro(filtro);
  if (f.todosLosModos) {
    // The tournament form drops no quick filter nor buy-in; only the mode goes.
    const { modo: _modo, ...todos } = normalizarFiltro({ ...f, todosLosModos: false }, "torneo");
    return todos;
  }
  let { desdeUtc, hastaUtc } = f;
  if (f.fechaAtajo) {
    const rango = rangoFechaAtajo(f.fechaAtajo);
    desdeUtc = rango.desde;
    hastaUtc = rango.hasta;
  }
  return {
    jugador: f.jugador,
    alias: f.alias,
    grupo: f.grupo ? grupoDto(f.grupo) : null,
    rivalesTipo: f.rivalesTipo,
    acciones: f.acciones,
    rapidos: rapidosEnviados(f.rapidos, modo),
    etiquetas: f.etiquetas,
    marcadas: f.marcadas,
    conNota: f.conNota,
    boards: f.boards.map(categoriaBoardDto),
    gruposMano: f.gruposMano.map(grupoManoDto),
    buyins: modo === "cash" ? [] : f.buyins,
    fueraSet: f.fueraSet ? { codigo: f.fueraSet.codigo, hecho: f.fueraSet.hecho, noHecho: f.fueraSet.noHecho } : null,
    contra: f.contra ? { grupo: grupoDto(f.contra.grupo), hay: f.contra.hay } : null,
    posiciones: f.posiciones,
    manos169: f.manos169,
    jugadoresMesa: f.jugadoresMesa,
    estadisticas: f.estadisticas,
    showdown: f.showdown,
    textos: f.textos,
    secuencias: f.secuencias,
    desdeUtc,
    hastaUtc,
    stackEfMin: f.stackEfMin,
    stackEfMax: f.stackEfMax,
    respuesta: f.respuesta ?? null,
    modo,
  };
}

// The subject and a shortcut's concrete dates never make two filters different.
function canonico(filtro: FiltroEditable): string {
  const f = copiarFiltro(filtro);
  f.jugador = "";
  f.grupo = null;
  f.alias = null;
  if (f.fechaAtajo) {
    f.desdeUtc = null;
    f.hastaUtc = null;
  }
  return JSON.stringify(f);
}

export function mismoFiltro(a: FiltroEditable, b: FiltroEditable): boolean {
  return canonico(a) === canonico(b);
}

export function filtroVacio(filtro: FiltroEditable): boolean {
  return mismoFiltro(filtro, filtroPorDefecto());
}

// Clears every condition in place; the subject stays, and so does the rivals' response switch, which the
// statistics page sets on its own.
export function limpiarFiltro(filtro: FiltroEditable): void {
  const { jugador: _j, grupo: _g, alias: _a, ...condiciones } = filtroPorDefecto();
  Object.assign(filtro, condiciones);
}
