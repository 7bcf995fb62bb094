// Formula statistics on the page side: the back end compiles a text into a postfix program once; the pages
// run that program themselves for every row they show (a report group, a HUD player, a group of tournaments).
import { signal } from "@preact/signals";

import { api } from "../nucleo/api";

export type NodoFormula =
  | { t: "num"; n: number }
  | { t: "var"; v: string }
  | { t: "op"; o: string }
  | { t: "fn"; f: string; n: number };

export interface ErrorFormula {
  codigo: string;
  posicion: number | null;
  detalle: string | null;
  sugerencia: string | null;
}

export interface FormulaAnalizada {
  programa: NodoFormula[];
  variables: string[];
  propias: string[];
  error: ErrorFormula | null;
}

// A variable's value in the row being shown; null or nothing when the row has none.
export type LeerVariable = (nombre: string) => number | null | undefined;

export type VistaFormula = "estadisticas" | "informes" | "hud";

export interface VariableFormula {
  clave: string;
  grupo: "generales" | "resultado" | "torneos";
  vistas: readonly VistaFormula[];
}

export const VARIABLES_FORMULA: readonly VariableFormula[] = [
  { clave: "hands", grupo: "generales", vistas: ["estadisticas", "informes", "hud"] },
  { clave: "won", grupo: "generales", vistas: ["estadisticas", "informes"] },
  { clave: "sd", grupo: "generales", vistas: ["estadisticas", "informes"] },
  { clave: "won_sd", grupo: "generales", vistas: ["estadisticas", "informes"] },
  { clave: "chips", grupo: "resultado", vistas: ["estadisticas", "informes", "hud"] },
  { clave: "chipsev", grupo: "resultado", vistas: ["estadisticas", "informes"] },
  { clave: "bb", grupo: "resultado", vistas: ["estadisticas", "informes", "hud"] },
  { clave: "bbev", grupo: "resultado", vistas: ["estadisticas", "informes"] },
  { clave: "tournaments", grupo: "torneos", vistas: ["estadisticas", "informes", "hud"] },
  { clave: "buyin", grupo: "torneos", vistas: ["informes"] },
  { clave: "prizes", grupo: "torneos", vistas: ["informes"] },
];

export type FormatoValor = "numero" | "porcentaje" | "chips" | "bb";
export const FORMATOS_VALOR: readonly FormatoValor[] = ["numero", "porcentaje", "chips", "bb"];

export interface EjemploFormula {
  clave: string;
  formula: string;
  formato: FormatoValor;
  decimales: number;
}

export const EJEMPLOS_FORMULA: readonly EjemploFormula[] = [
  { clave: "chipsevTorneo", formula: "chipsev / tournaments", formato: "chips", decimales: 0 },
  { clave: "bb100", formula: "100 * bb / hands", formato: "bb", decimales: 1 },
  { clave: "ganaSd", formula: "won_sd * 100 / sd", formato: "porcentaje", decimales: 1 },
  { clave: "rango4bet", formula: "pct(pfr) * pct(4bet) / 100", formato: "porcentaje", decimales: 1 },
];

const kOperadores: Readonly<Record<string, (a: number, b: number) => number | null>> = {
  "+": (a, b) => a + b,
  "-": (a, b) => a - b,
  "*": (a, b) => a * b,
  "/": (a, b) => (b === 0 ? null : a / b),
  ">": (a, b) => (a > b ? 1 : 0),
  "<": (a, b) => (a < b ? 1 : 0),
  ">=": (a, b) => (a >= b ? 1 : 0),
  "<=": (a, b) => (a <= b ? 1 : 0),
  "=": (a, b) => (a === b ? 1 : 0),
  "<>": (a, b) => (a !== b ? 1 : 0),
};

// An overflow or an infinity travels on as a missing value, never as a number.
function finito(valor: number | null | undefined): number | null {
  return typeof valor === "number" && Number.isFinite(valor) ? valor : null;
}

// Applies a function to its arguments; undefined when the call itself is malformed (the whole result is null).
function llamar(funcion: string, args: (number | null)[]): number | null | undefined {
  switch (funcion) {
    case "if":
      if (args.length !== 3) return undefined;
      if (args[0] === null) return null;
      return args[0] === 0 ? args[2] : args[1];
    case "abs":
      return args[0] === null ? null : Math.abs(args[0]);
    case "min":
    case "max":
      if (args.some((a) => a === null)) return null;
      return (funcion === "min" ? Math.min : Math.max)(...(args as number[]));
    default:
      return undefined;
  }
}

// Runs a postfix program over a stack of values, each a number or null. A malformed program (too few values,
// an unknown operator or function, anything but one value left) gives null.
export function evaluarFormula(programa: readonly NodoFormula[], leer: LeerVariable): number | null {
  const pila: (number | null)[] = [];
  for (const nodo of programa) {
    switch (nodo.t) {
      case "num":
        pila.push(finito(nodo.n));
        break;
      case "var":
        pila.push(finito(leer(nodo.v)));
        break;
      case "op": {
        if (nodo.o === "neg") {
          if (pila.length === 0) return null;
          const x = pila.pop() as number | null;
          pila.push(x === null ? null : finito(-x));
          break;
        }
        const operar = Object.hasOwn(kOperadores, nodo.o) ? kOperadores[nodo.o] : undefined;
        if (!operar || pila.length < 2) return null;
        const b = pila.pop() as number | null;
        const a = pila.pop() as number | null;
        pila.push(a === null || b === null ? null : finito(operar(a, b)));
        break;
      }
      case "fn": {
        if (!(nodo.n >= 1) || pila.length < nodo.n) return null;
        const resultado = llamar(nodo.f, pila.splice(pila.length - nodo.n, nodo.n));
        if (resultado === undefined) return null;
        pila.push(finito(resultado));
        break;
      }
      default:
        return null;
    }
  }
  return pila.length === 1 ? pila[0] : null;
}

const kMaximoCache = 2000;
const kMaximoPeticion = 1000;

// Every compiled formula of the window, by its stored text. A new map on every change, so that the views that
// read a value redraw when its formula arrives.
export const analisisFormulas = signal<ReadonlyMap<string, FormulaAnalizada>>(new Map());

export function valorFormula(texto: string, leer: LeerVariable): number | null {
  const analisis = analisisFormulas.value.get(texto);
  if (!analisis || analisis.error) return null;
  return evaluarFormula(analisis.programa, leer);
}

// Texts whose compilation is on its way, with the request that brings them.
const enCurso = new Map<string, Promise<void>>();

async function pedirAnalisis(pendientes: string[]): Promise<void> {
  let respuesta: unknown;
  try {
    respuesta = await api.analizarFormulas(pendientes);
  } catch {
    return;
  } finally {
    for (const texto of pendientes) enCurso.delete(texto);
  }
  if (!Array.isArray(respuesta) || respuesta.length !== pendientes.length) return;
  const anterior = analisisFormulas.value;
  const nuevo = new Map(anterior.size + pendientes.length > kMaximoCache ? [] : anterior);
  pendientes.forEach((texto, i) => nuevo.set(texto, respuesta[i] as FormulaAnalizada));
  analisisFormulas.value = nuevo;
}

// Compiles the texts not yet in the cache (the first 1,000 of them; a later call takes the rest); a text already
// asked for is waited for, not asked again. A failed call leaves the cache as it was: those formulas show no value.
export async function analizarPendientes(textos: Iterable<string>): Promise<void> {
  const pendientes: string[] = [];
  const vistos = new Set<string>();
  const esperas = new Set<Promise<void>>();
  for (const texto of textos) {
    if (!texto || vistos.has(texto) || analisisFormulas.value.has(texto)) continue;
    const pedida = enCurso.get(texto);
    if (pedida) {
      esperas.add(pedida);
      continue;
    }
    vistos.add(texto);
    pendientes.push(texto);
    if (pendientes.length === kMaximoPeticion) break;
  }
  if (pendientes.length > 0) {
    const peticion = pedirAnalisis(pendientes);
    for (const texto of pendientes) enCurso.set(texto, peticion);
    esperas.add(peticion);
  }
  await Promise.all(esperas);
}

// "cases:vpip" → the first number of the pair, "opps:vpip" → the second; any other prefix is no counter.
function contador(nombre: string, par: (clave: string) => readonly number[] | undefined): number | null | undefined {
  const dos = nombre.indexOf(":");
  if (dos < 0) return undefined;
  const prefijo = nombre.slice(0, dos);
  if (prefijo !== "cases" && prefijo !== "opps") return undefined;
  const valor = par(nombre.slice(dos + 1));
  return valor?.[prefijo === "cases" ? 0 : 1];
}

const posicionesPorLista = new WeakMap<readonly string[], Map<string, number>>();

// Each code's place in a code list; kept per list, since every row of a view reads the same one.
function posiciones(codigos: readonly string[]): Map<string, number> {
  let mapa = posicionesPorLista.get(codigos);
  if (!mapa) {
    mapa = new Map(codigos.map((c, i) => [c, i]));
    posicionesPorLista.set(codigos, mapa);
  }
  return mapa;
}

type Par = readonly number[];

// Reads "cases:"/"opps:" names: a catalogue code from the list of pairs by the code's place, "#" and an id
// from the custom statistics' pairs.
function lectorContadores(
  codigos: readonly string[],
  parDeIndice: (i: number) => Par | undefined,
  propias: Readonly<Record<string, Par>> | ReadonlyMap<string, Par> | undefined,
) {
  const indice = posiciones(codigos);
  return (clave: string): Par | undefined => {
    if (clave.startsWith("#")) {
      const id = clave.slice(1);
      if (!propias) return undefined;
      if (propias instanceof Map) return propias.get(id);
      const objeto = propias as Readonly<Record<string, Par>>;
      return Object.hasOwn(objeto, id) ? objeto[id] : undefined;
    }
    const i = indice.get(clave);
    return i === undefined ? undefined : parDeIndice(i);
  };
}

export interface EstadisticaFilaInforme {
  hechos: number;
  oportunidades: number;
}

export interface FilaInformeVariables {
  manos: number;
  ganadas: number;
  showdowns: number;
  ganadasShowdown: number;
  neto: number;
  netoEv: number;
  netoBb: number;
  bb100Ev: number | null;
  estadisticas: readonly EstadisticaFilaInforme[];
}

export interface ExtraFilaInforme {
  propias?: ReadonlyMap<string, Par> | Readonly<Record<string, Par>>;
  torneos?: number | null;
}

export function variablesDeFilaInforme(
  fila: FilaInformeVariables,
  codigos: readonly string[],
  extra: ExtraFilaInforme = {},
): LeerVariable {
  const par = lectorContadores(
    codigos,
    (i) => {
      const e = fila.estadisticas[i];
      return e ? [e.hechos, e.oportunidades] : undefined;
    },
    extra.propias,
  );
  return (nombre) => {
    switch (nombre) {
      case "hands":
        return fila.manos;
      case "won":
        return fila.ganadas;
      case "sd":
        return fila.showdowns;
      case "won_sd":
        return fila.ganadasShowdown;
      case "chips":
        return fila.neto / 100;
      case "chipsev":
        return fila.netoEv / 100;
      case "bb":
        return fila.netoBb;
      case "bbev":
        return fila.bb100Ev === null || fila.bb100Ev === undefined ? null : (fila.bb100Ev * fila.manos) / 100;
      case "tournaments":
        return extra.torneos ?? null;
      default:
        return contador(nombre, par);
    }
  };
}

export interface FilaHudVariables {
  manos: number;
  netoBb: number;
  netoSd?: number | null;
  netoNosd?: number | null;
  contadores: readonly Par[];
  propias?: Readonly<Record<string, Par>>;
  torneos?: number | null;
}

export function variablesDeFilaHud(fila: FilaHudVariables, codigos: readonly string[]): LeerVariable {
  const par = lectorContadores(codigos, (i) => fila.contadores[i], fila.propias);
  return (nombre) => {
    switch (nombre) {
      case "hands":
        return fila.manos;
      case "bb":
        return fila.netoBb;
      case "chips":
        return fila.netoSd === null || fila.netoSd === undefined || fila.netoNosd === null || fila.netoNosd === undefined
          ? null
          : (fila.netoSd + fila.netoNosd) / 100;
      case "tournaments":
        return fila.torneos ?? null;
      default:
        return contador(nombre, par);
    }
  };
}

export interface GrupoTorneosVariables {
  torneos: readonly unknown[];
  manos: {
    manos: number;
    ganadas: number;
    showdowns: number;
    ganadasShowdown: number;
    netoBb: number;
    netoEvBb: number;
    neto: number;
    netoEv: number;
    contadores: readonly Par[];
  };
  coste: number;
  premios: number;
}

export function variablesDeTorneos(grupo: GrupoTorneosVariables, codigos: readonly string[]): LeerVariable {
  const manos = grupo.manos;
  const par = lectorContadores(codigos, (i) => manos.contadores[i], undefined);
  return (nombre) => {
    switch (nombre) {
      case "hands":
        return manos.manos;
      case "won":
        return manos.ganadas;
      case "sd":
        return manos.showdowns;
      case "won_sd":
        return manos.ganadasShowdown;
      case "bb":
        return manos.netoBb;
      case "bbev":
        return manos.netoEvBb;
      case "chips":
        return manos.neto / 100;
      case "chipsev":
        return manos.netoEv / 100;
      case "tournaments":
        return grupo.torneos.length;
      case "buyin":
        return grupo.coste / 100;
      case "prizes":
        return grupo.premios / 100;
      default:
        return contador(nombre, par);
    }
  };
}

// The catalogue codes whose counters a formula reads (custom references left out).
export function codigosDeFormula(analisis: FormulaAnalizada | null | undefined): string[] {
  if (!analisis || analisis.error) return [];
  const codigos = new Set<string>();
  for (const variable of analisis.variables) {
    const dos = variable.indexOf(":");
    if (dos < 0) continue;
    const prefijo = variable.slice(0, dos);
    const clave = variable.slice(dos + 1);
    if ((prefijo === "cases" || prefijo === "opps") && !clave.startsWith("#")) codigos.add(clave);
  }
  return [...codigos];
}

// A custom statistic as the references see it; only filter-defined ones can be referenced.
export interface PropiaReferible {
  id: string;
  nombre: string;
  tipo?: string;
}

const kReferencia = /\[#([a-z0-9]{1,20})\]/g;
// "[" text "]" of the display form: anything but "]" inside.
const kCorchetes = /\[([^\]]*)\]/g;

export function idsReferenciados(texto: string): string[] {
  return [...new Set([...texto.matchAll(kReferencia)].map((m) => m[1]))];
}

export function cambiarIds(texto: string, cambios: ReadonlyMap<string, string>): string {
  return texto.replace(kReferencia, (referencia, id: string) => {
    const nuevo = cambios.get(id);
    return nuevo === undefined ? referencia : `[#${nuevo}]`;
  });
}

function referibles(propias: readonly PropiaReferible[]): PropiaReferible[] {
  return propias.filter((p) => p.tipo === undefined || p.tipo !== "formula");
}

// A name that the display form can carry: no "]" and no leading "#".
function nombreEscribible(nombre: string): boolean {
  const limpio = nombre.trim();
  return limpio !== "" && !limpio.includes("]") && !limpio.startsWith("#");
}

function visibleDe(referencia: string, id: string, porId: ReadonlyMap<string, PropiaReferible>): string {
  const propia = porId.get(id);
  return propia && nombreEscribible(propia.nombre) ? `[${propia.nombre.trim()}]` : referencia;
}

export function formulaVisible(texto: string, propias: readonly PropiaReferible[]): string {
  const porId = new Map(referibles(propias).map((p) => [p.id, p]));
  return texto.replace(kReferencia, (referencia, id: string) => visibleDe(referencia, id, porId));
}

export function formulaGuardable(
  texto: string,
  propias: readonly PropiaReferible[],
): { formula: string; falta: string | null } {
  const porNombre = new Map<string, PropiaReferible>();
  for (const p of referibles(propias)) {
    const clave = p.nombre.trim().toLowerCase();
    if (!porNombre.has(clave)) porNombre.set(clave, p);
  }
  let falta: string | null = null;
  const formula = texto.replace(kCorchetes, (corchetes, dentro: string) => {
    if (dentro === "" || dentro.startsWith("#")) return corchetes;
    const propia = porNombre.get(dentro.trim().toLowerCase());
    if (propia) return `[#${propia.id}]`;
    falta ??= dentro.trim();
    return corchetes;
  });
  return { formula, falta };
}

// Where a character position of the stored form falls in the display form.
export function posicionVisible(texto: string, posicion: number, propias: readonly PropiaReferible[]): number {
  return formulaVisible(texto.slice(0, Math.max(0, posicion)), propias).length;
}

const formatosValor = new Map<string, Intl.NumberFormat>();

function formatoDecimales(idioma: string, decimales: number): Intl.NumberFormat {
  const clave = `${idioma}|${decimales}`;
  let formato = formatosValor.get(clave);
  if (!formato) {
    formato = new Intl.NumberFormat(idioma, {
      minimumFractionDigits: decimales,
      maximumFractionDigits: decimales,
    });
    formatosValor.set(clave, formato);
  }
  return formato;
}

// A formula statistic's value in its format: exactly `decimales` (0 to 3) decimals in the language's number
// format; a sign in front of positive chips and bb.
export function mostrarValor(valor: number | null | undefined, formato: string, decimales: number, idioma: string): string {
  if (valor === null || valor === undefined || !Number.isFinite(valor)) return "–";
  const d = Math.min(3, Math.max(0, Math.trunc(Number.isFinite(decimales) ? decimales : 0)));
  const numero = formatoDecimales(idioma, d).format(valor);
  const signo = valor > 0 ? "+" : "";
  switch (formato) {
    case "porcentaje":
      return `${numero} %`;
    case "bb":
      return `${signo}${numero} bb`;
    case "chips":
      return `${signo}${numero}`;
    default:
      return numero;
  }
}
