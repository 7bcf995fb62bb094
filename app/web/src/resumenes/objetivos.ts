// Goals: the stored record and its reader, the periods in local calendar time, the one request list of every
// goal's periods, and the progress, pace, streak and time left of a goal from the back end's values.
import { claveAjuste } from "../comun/clave_ajuste";
import type { PeticionObjetivo } from "../filtros/consultas";
import { inicioDia } from "../filtros/fechas";
import { type FiltroEditable, leerFiltro } from "../filtros/filtro";

export const kMetricasBasicas = ["manos", "torneos", "horas", "sesiones", "dias", "ganancia_bb", "beneficio"] as const;
export const kMetricasAvanzadas = [
  "rake",
  "ganancia_ev_bb",
  "bb100",
  "bb100_ev",
  "chips",
  "chips_ev",
  "torneos_ganados",
  "itm",
  "roi",
  "estadistica",
] as const;
export type MetricaObjetivo = (typeof kMetricasBasicas)[number] | (typeof kMetricasAvanzadas)[number];

export type TipoValor = "conteo" | "decimal1" | "decimal2" | "porcentaje";

const kTipos: Record<MetricaObjetivo, TipoValor> = {
  manos: "conteo",
  torneos: "conteo",
  horas: "decimal1",
  sesiones: "conteo",
  dias: "conteo",
  ganancia_bb: "decimal1",
  beneficio: "decimal2",
  rake: "decimal2",
  ganancia_ev_bb: "decimal1",
  bb100: "decimal1",
  bb100_ev: "decimal1",
  chips: "decimal2",
  chips_ev: "decimal2",
  torneos_ganados: "conteo",
  itm: "porcentaje",
  roi: "porcentaje",
  estadistica: "porcentaje",
};
const kRazones: ReadonlySet<MetricaObjetivo> = new Set(["bb100", "bb100_ev", "itm", "roi", "estadistica"]);

export const tipoValor = (m: MetricaObjetivo) => kTipos[m];
export const esRazon = (m: MetricaObjetivo) => kRazones.has(m);
export const esBasica = (m: MetricaObjetivo) => (kMetricasBasicas as readonly string[]).includes(m);

export const kPeriodos = ["dia", "semana", "mes", "trimestre", "ano", "personalizado"] as const;
export type PeriodoObjetivo = (typeof kPeriodos)[number];
export const kTiposJuego = ["todos", "cash", "torneo"] as const;
export type TipoJuego = (typeof kTiposJuego)[number];

export interface Objetivo {
  id: string;
  nombre: string;
  avanzado: boolean;
  metrica: MetricaObjetivo;
  meta: number;
  periodo: PeriodoObjetivo;
  desde: string;
  hasta: string;
  tipoJuego: TipoJuego;
  comparacion: "min" | "max";
  condiciones: FiltroEditable | null;
  condicionesNombre: string;
  estadistica: string;
}

export const kMaximoObjetivos = 30;
export const kHistorial = 8;
const kMaximoMeta = 1_000_000_000;

type Registro = Record<string, unknown>;
const esRegistro = (v: unknown): v is Registro => typeof v === "object" && v !== null && !Array.isArray(v);
const uno = <T extends string>(lista: readonly T[], v: unknown): T | null =>
  (lista as readonly unknown[]).includes(v) ? (v as T) : null;
const fechaValida = (v: unknown): string => (typeof v === "string" && inicioDia(v) !== null ? v : "");

// The filter's own conditions, without its subject or its answer to the opponents.
function condicionesDe(v: unknown): FiltroEditable {
  return { ...leerFiltro(v), jugador: "", grupo: null, alias: null, respuesta: null };
}

export function leerObjetivo(v: unknown): Objetivo | null {
  if (!esRegistro(v) || typeof v.id !== "string" || !/^[a-z0-9]{1,20}$/.test(v.id)) return null;
  const avanzado = v.avanzado === true;
  const metrica = uno<MetricaObjetivo>(avanzado ? [...kMetricasBasicas, ...kMetricasAvanzadas] : kMetricasBasicas, v.metrica);
  const periodo = uno(kPeriodos, v.periodo);
  const meta = v.meta;
  if (!metrica || !periodo || typeof meta !== "number" || !Number.isFinite(meta) || !(meta > 0) || meta > kMaximoMeta) return null;
  const desde = fechaValida(v.desde);
  const hasta = fechaValida(v.hasta);
  if (periodo === "personalizado" && (desde === "" || hasta === "" || hasta < desde)) return null;
  const estadistica = typeof v.estadistica === "string" && /^[a-z0-9_]{1,24}$/.test(v.estadistica) ? v.estadistica : "";
  if (metrica === "estadistica" && estadistica === "") return null;
  return {
    id: v.id,
    nombre: typeof v.nombre === "string" ? v.nombre.trim().slice(0, 60) : "",
    avanzado,
    metrica,
    meta,
    periodo,
    desde,
    hasta,
    tipoJuego: uno(kTiposJuego, v.tipoJuego) ?? "todos",
    comparacion: avanzado && v.comparacion === "max" ? "max" : "min",
    condiciones: avanzado && esRegistro(v.condiciones) ? condicionesDe(v.condiciones) : null,
    condicionesNombre: avanzado && typeof v.condicionesNombre === "string" ? v.condicionesNombre.slice(0, 60) : "",
    estadistica: metrica === "estadistica" ? estadistica : "",
  };
}

export function leerObjetivos(v: unknown): Objetivo[] {
  if (!Array.isArray(v)) return [];
  return v.flatMap((o) => leerObjetivo(o) ?? []).slice(0, kMaximoObjetivos);
}

export const claveObjetivos = claveAjuste("talvex-tracker.objetivos.v1", leerObjetivos);

export function nuevoObjetivo(azar = Math.random()): Objetivo {
  return {
    id: azar.toString(36).replace(/[^a-z0-9]/g, "").slice(0, 10) || "o",
    nombre: "",
    avanzado: false,
    metrica: "manos",
    meta: 1000,
    periodo: "dia",
    desde: "",
    hasta: "",
    tipoJuego: "todos",
    comparacion: "min",
    condiciones: null,
    condicionesNombre: "",
    estadistica: "",
  };
}

export interface Periodo {
  desde: number;
  hasta: number;
}

const segundos = (d: Date) => Math.floor(d.getTime() / 1000);

// n periods back from `ahora`, in local calendar steps (a day of a change of time lasts 23 or 25 hours).
export function periodoObjetivo(o: Pick<Objetivo, "periodo" | "desde" | "hasta">, n: number, ahora: Date): Periodo | null {
  const a = ahora.getFullYear();
  const m = ahora.getMonth();
  const d = ahora.getDate();
  const de = (inicio: Date, fin: Date) => ({ desde: segundos(inicio), hasta: segundos(fin) });
  switch (o.periodo) {
    case "dia":
      return de(new Date(a, m, d - n), new Date(a, m, d - n + 1));
    case "semana": {
      const lunes = d - ((ahora.getDay() + 6) % 7) - 7 * n;
      return de(new Date(a, m, lunes), new Date(a, m, lunes + 7));
    }
    case "mes":
      return de(new Date(a, m - n, 1), new Date(a, m - n + 1, 1));
    case "trimestre": {
      const primero = m - (m % 3) - 3 * n;
      return de(new Date(a, primero, 1), new Date(a, primero + 3, 1));
    }
    case "ano":
      return de(new Date(a - n, 0, 1), new Date(a - n + 1, 0, 1));
    case "personalizado": {
      if (n !== 0) return null;
      const desde = inicioDia(o.desde);
      const hasta = inicioDia(o.hasta, 1);
      return desde === null || hasta === null || hasta <= desde ? null : { desde, hasta };
    }
  }
}

export interface PlanObjetivos {
  peticiones: PeticionObjetivo[];
  // Per goal, its periods (current first) and the index of each one's request; a goal that cannot be asked
  // for (its statistic is not in the catalogue) has none, so it cannot fail the call for the others.
  porObjetivo: { periodo: Periodo; indice: number }[][];
}

export function planObjetivos(
  objetivos: readonly Objetivo[],
  ahora: Date,
  huecoMin: number,
  codigos: ReadonlySet<string>,
): PlanObjetivos {
  const peticiones: PeticionObjetivo[] = [];
  const porObjetivo = objetivos.map((o) => {
    if (o.metrica === "estadistica" && !codigos.has(o.estadistica)) return [];
    const periodos: { periodo: Periodo; indice: number }[] = [];
    const cuantos = o.periodo === "personalizado" ? 1 : kHistorial + 1;
    for (let n = 0; n < cuantos; n++) {
      const periodo = periodoObjetivo(o, n, ahora);
      if (!periodo) continue;
      periodos.push({ periodo, indice: peticiones.length });
      peticiones.push({
        metrica: o.metrica,
        desdeUtc: periodo.desde,
        hastaUtc: periodo.hasta,
        tipoJuego: o.tipoJuego === "todos" ? null : o.tipoJuego,
        huecoSesion: Math.round(huecoMin * 60),
        condiciones: o.avanzado ? o.condiciones : null,
        estadistica: o.metrica === "estadistica" ? o.estadistica : null,
      });
    }
    return periodos;
  });
  return { peticiones, porObjetivo };
}

export interface PeriodoHistorial {
  periodo: Periodo;
  valor: number;
  altura: number;
  cumplido: boolean;
}

export interface ProgresoObjetivo {
  valor: number;
  fraccion: number;
  transcurrido: number;
  terminado: boolean;
  empezado: boolean;
  hecho: boolean;
  cumple: boolean;
  falta: number;
  ritmo: number;
  queda: number;
  historial: PeriodoHistorial[];
  racha: number;
  cumplidosAntes: number;
}

// `valores` are the goal's periods' answers, current first (a missing one counts 0).
export function progresoObjetivo(
  o: Pick<Objetivo, "meta" | "comparacion">,
  periodos: readonly Periodo[],
  valores: readonly (number | null | undefined)[],
  ahora: Date,
): ProgresoObjetivo | null {
  if (periodos.length === 0) return null;
  const t = ahora.getTime() / 1000;
  const cumple = (x: number) => (o.comparacion === "max" ? x <= o.meta : x >= o.meta);
  const valorDe = (i: number) => {
    const v = valores[i];
    return typeof v === "number" && Number.isFinite(v) ? v : 0;
  };
  const actual = periodos[0];
  const v = valorDe(0);
  const largo = actual.hasta - actual.desde;
  const transcurrido = largo > 0 ? Math.min(1, Math.max(0, (t - actual.desde) / largo)) : 1;
  const terminado = transcurrido >= 1;
  const fraccion = Math.max(0, v / o.meta);
  const hecho = cumple(v) && (o.comparacion === "min" || terminado);
  const anteriores = periodos.slice(1).map((periodo, i) => {
    const valor = valorDe(i + 1);
    return { periodo, valor, altura: Math.min(1, Math.max(0, valor / o.meta)), cumplido: cumple(valor) };
  });
  let racha = hecho ? 1 : 0;
  for (const p of anteriores) {
    if (!p.cumplido) break;
    racha++;
  }
  return {
    valor: v,
    fraccion,
    transcurrido,
    terminado,
    empezado: transcurrido > 0,
    hecho,
    cumple: cumple(v),
    falta: Math.max(0, o.meta - v),
    ritmo: 100 * (fraccion - transcurrido),
    queda: Math.max(0, actual.hasta - t),
    historial: anteriores.reverse(),
    racha,
    cumplidosAntes: anteriores.filter((p) => p.cumplido).length,
  };
}

// The time left as the card words it: minutes under an hour, hours under two days, else days.
export function tiempoQueda(segundosQueda: number): { clave: "objetivos.quedaMin" | "objetivos.quedaH" | "objetivos.quedaD"; n: number } {
  if (segundosQueda < 3600) return { clave: "objetivos.quedaMin", n: Math.max(1, Math.round(segundosQueda / 60)) };
  if (segundosQueda < 48 * 3600) return { clave: "objetivos.quedaH", n: Math.round(segundosQueda / 3600) };
  return { clave: "objetivos.quedaD", n: Math.round(segundosQueda / 86400) };
}

// Moves the goal at `i` one place up or down in the whole list.
export function moverObjetivo(lista: readonly Objetivo[], i: number, paso: -1 | 1): Objetivo[] {
  const j = i + paso;
  const nueva = [...lista];
  if (i < 0 || j < 0 || i >= lista.length || j >= lista.length) return nueva;
  [nueva[i], nueva[j]] = [nueva[j], nueva[i]];
  return nueva;
}
