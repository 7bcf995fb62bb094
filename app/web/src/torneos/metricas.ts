// The metrics of the tournament reports: what one group of tournaments sums up to (`AgregadoTorneos`), the
// catalogue of tournament metrics, and the statistic ("st:") and formula ("f:") columns. Money stays in
// hundredths; every ratio over nothing is null.
import { type FormatoValor, type LeerVariable, mostrarValor, variablesDeTorneos } from "../estadisticas/formulas";
import { idiomaActual } from "../textos";
import { diaLocal } from "../filtros/fechas";
import type { FilaManosTorneo, FilaTorneo } from "./filas";

// A tournament's hand figures summed over a group.
export type ManosAgregadas = Omit<FilaManosTorneo, "torneoKey">;

export interface AgregadoTorneos {
  torneos: readonly FilaTorneo[];
  manos: ManosAgregadas;
  horas: number;
  coste: number;
  premios: number;
  dias: number;
}

// A formula statistic as a report column uses it.
export interface FormulaColumna {
  formato: FormatoValor;
  decimales: number;
  valor: (leer: LeerVariable) => number | null;
}

export interface ContextoInformeTorneos {
  porTorneo: ReadonlyMap<string, FilaManosTorneo>;
  codigos: readonly string[];
  formulas: ((id: string) => FormulaColumna | undefined) | null;
}

export const kContextoVacio: ContextoInformeTorneos = { porTorneo: new Map(), codigos: [], formulas: null };

export type CategoriaMetrica = "volumen" | "dinero" | "tiempo" | "manos" | "estadisticas" | "formulas";
export type FormatoMetrica =
  | "entero"
  | "decimal"
  | "decimalSigno"
  | "porcentaje"
  | "dinero"
  | "dineroSigno"
  | "horas"
  | "minutos";

export interface MetricaTorneo {
  clave: string;
  categoria: CategoriaMetrica;
  formato: FormatoMetrica;
  calcular: (a: AgregadoTorneos) => number | null;
  mostrar?: (valor: number) => string;
}

export const kCategoriasMetricas = ["volumen", "dinero", "tiempo", "manos"] as const;

const dividir = (a: number, b: number): number | null => (b > 0 ? a / b : null);
const suma = (t: readonly FilaTorneo[], campo: (f: FilaTorneo) => number) => t.reduce((s, f) => s + campo(f), 0);
const contar = (t: readonly FilaTorneo[], si: (f: FilaTorneo) => boolean) => t.filter(si).length;
const conManos = (a: AgregadoTorneos, v: number) => (a.manos.manos > 0 ? v : null);

export const multiplicador = (t: FilaTorneo): number => (t.buyin > 0 ? Math.round(t.bote / t.buyin) : 0);
const duracion = (t: FilaTorneo) => Math.max(0, t.finUtc - t.inicioUtc);
const beneficio = (a: AgregadoTorneos) => a.premios - a.coste;

type Fila = [string, CategoriaMetrica, FormatoMetrica, (a: AgregadoTorneos) => number | null];

const kFilas: Fila[] = [
  ["torneos", "volumen", "entero", (a) => a.torneos.length],
  ["manos", "volumen", "entero", (a) => suma(a.torneos, (t) => t.manos)],
  ["manos_torneo", "volumen", "decimal", (a) => dividir(suma(a.torneos, (t) => t.manos), a.torneos.length)],
  ["dias", "volumen", "entero", (a) => a.dias],
  ["torneos_dia", "volumen", "decimal", (a) => dividir(a.torneos.length, a.dias)],
  ["itm", "volumen", "porcentaje", (a) => dividir(100 * contar(a.torneos, (t) => t.premio > 0), a.torneos.length)],
  ["primeros", "volumen", "entero", (a) => contar(a.torneos, (t) => t.puesto === 1)],
  ["pct_primero", "volumen", "porcentaje", (a) => dividir(100 * contar(a.torneos, (t) => t.puesto === 1), a.torneos.length)],
  ["puesto_medio", "volumen", "decimal", (a) => dividir(suma(a.torneos, (t) => t.puesto), a.torneos.length)],
  ["multiplicador_medio", "volumen", "decimal", (a) => dividir(suma(a.torneos, multiplicador), a.torneos.length)],
  ["buyins", "dinero", "dinero", (a) => suma(a.torneos, (t) => t.buyin)],
  ["rake", "dinero", "dinero", (a) => suma(a.torneos, (t) => t.fee)],
  ["rake_pct", "dinero", "porcentaje", (a) => dividir(100 * suma(a.torneos, (t) => t.fee), a.coste)],
  ["coste", "dinero", "dinero", (a) => a.coste],
  ["buyin_medio", "dinero", "dinero", (a) => dividir(a.coste, a.torneos.length)],
  ["premios", "dinero", "dinero", (a) => a.premios],
  ["premio_maximo", "dinero", "dinero", (a) => (a.torneos.length > 0 ? Math.max(...a.torneos.map((t) => t.premio)) : null)],
  ["beneficio", "dinero", "dineroSigno", beneficio],
  ["beneficio_torneo", "dinero", "dineroSigno", (a) => dividir(beneficio(a), a.torneos.length)],
  ["roi", "dinero", "porcentaje", (a) => dividir(100 * beneficio(a), a.coste)],
  ["horas", "tiempo", "horas", (a) => a.horas],
  ["horas_dia", "tiempo", "horas", (a) => dividir(a.horas, a.dias)],
  ["torneos_hora", "tiempo", "decimal", (a) => dividir(a.torneos.length, a.horas)],
  ["manos_hora", "tiempo", "decimal", (a) => dividir(suma(a.torneos, (t) => t.manos), a.horas)],
  ["rake_hora", "tiempo", "dinero", (a) => dividir(suma(a.torneos, (t) => t.fee), a.horas)],
  ["beneficio_hora", "tiempo", "dineroSigno", (a) => dividir(beneficio(a), a.horas)],
  ["duracion_media", "tiempo", "minutos", (a) => dividir(suma(a.torneos, duracion) / 60, a.torneos.length)],
  ["mesas_vez", "tiempo", "decimal", (a) => dividir(suma(a.torneos, duracion) / 3600, a.horas)],
  ["bb100", "manos", "decimalSigno", (a) => dividir(100 * a.manos.netoBb, a.manos.manos)],
  ["bb100_ev", "manos", "decimalSigno", (a) => dividir(100 * a.manos.netoEvBb, a.manos.manos)],
  ["chips", "manos", "dineroSigno", (a) => conManos(a, a.manos.neto)],
  ["chips_ev", "manos", "dineroSigno", (a) => conManos(a, a.manos.netoEv)],
  ["chips_torneo", "manos", "dineroSigno", (a) => dividir(a.manos.neto, contar(a.torneos, (t) => t.manos > 0))],
  ["chips_ev_torneo", "manos", "dineroSigno", (a) => dividir(a.manos.netoEv, contar(a.torneos, (t) => t.manos > 0))],
  ["neto_bb", "manos", "decimalSigno", (a) => conManos(a, a.manos.netoBb)],
  ["neto_ev_bb", "manos", "decimalSigno", (a) => conManos(a, a.manos.netoEvBb)],
  ["dif_ev_bb", "manos", "decimalSigno", (a) => conManos(a, a.manos.netoBb - a.manos.netoEvBb)],
  ["ganadas_pct", "manos", "porcentaje", (a) => dividir(100 * a.manos.ganadas, a.manos.manos)],
  ["showdown_pct", "manos", "porcentaje", (a) => dividir(100 * a.manos.showdowns, a.manos.manos)],
  ["af", "manos", "decimal", (a) => dividir(a.manos.agresivasPost, a.manos.callsPost)],
];

// In catalogue order, which is also the editor's order within each category.
export const METRICAS_TORNEO: readonly MetricaTorneo[] = kFilas.map(([clave, categoria, formato, calcular]) => ({
  clave,
  categoria,
  formato,
  calcular,
}));

const kPorClave = new Map(METRICAS_TORNEO.map((m) => [m.clave, m]));

export const kPrefijoEstadistica = "st:";
export const kPrefijoFormula = "f:";
const kClaveEstadistica = /^st:[a-z0-9_]{1,24}$/;
const kClaveFormula = /^f:[a-z0-9]{1,20}$/;

export function esClaveColumna(clave: string): boolean {
  return kPorClave.has(clave) || kClaveEstadistica.test(clave) || kClaveFormula.test(clave);
}

// A statistic column needs its code in the catalogue, a formula column its formula statistic; anything else
// resolves to nothing and stays out of the table.
export function resolverColumna(
  clave: string,
  codigos: readonly string[],
  formulas: ContextoInformeTorneos["formulas"],
): MetricaTorneo | null {
  const metrica = kPorClave.get(clave);
  if (metrica) return metrica;
  if (kClaveEstadistica.test(clave)) {
    const i = codigos.indexOf(clave.slice(kPrefijoEstadistica.length));
    if (i < 0) return null;
    return {
      clave,
      categoria: "estadisticas",
      formato: "porcentaje",
      calcular: (a) => {
        const [hechos, oportunidades] = a.manos.contadores[i] ?? [0, 0];
        return dividir(100 * hechos, oportunidades);
      },
    };
  }
  if (kClaveFormula.test(clave) && formulas) {
    const formula = formulas(clave.slice(kPrefijoFormula.length));
    if (!formula) return null;
    return {
      clave,
      categoria: "formulas",
      formato: formula.formato === "chips" || formula.formato === "bb" ? "dineroSigno" : "decimal",
      calcular: (a) => {
        const v = formula.valor(variablesDeTorneos(a, codigos));
        return v !== null && Number.isFinite(v) ? v : null;
      },
      mostrar: (v) => mostrarValor(v, formula.formato, formula.decimales, idiomaActual()),
    };
  }
  return null;
}

// Statistic, formula and hand metrics read the per-tournament hand rows.
export function necesitaManos(columnas: readonly string[]): boolean {
  return columnas.some(
    (c) => c.startsWith(kPrefijoEstadistica) || c.startsWith(kPrefijoFormula) || kPorClave.get(c)?.categoria === "manos",
  );
}

// Hours played: overlapping or touching intervals count once.
export function horasJugadas(torneos: readonly FilaTorneo[]): number {
  const tramos = torneos
    .filter((t) => t.finUtc > t.inicioUtc)
    .map((t) => [t.inicioUtc, t.finUtc] as const)
    .sort((a, b) => a[0] - b[0]);
  let segundos = 0;
  let actual: [number, number] | null = null;
  for (const [inicio, fin] of tramos) {
    if (actual && inicio <= actual[1]) {
      actual[1] = Math.max(actual[1], fin);
      continue;
    }
    if (actual) segundos += actual[1] - actual[0];
    actual = [inicio, fin];
  }
  if (actual) segundos += actual[1] - actual[0];
  return segundos / 3600;
}

function sumarManos(torneos: readonly FilaTorneo[], contexto: ContextoInformeTorneos): ManosAgregadas {
  const total: ManosAgregadas = {
    manos: 0,
    netoBb: 0,
    netoEvBb: 0,
    ganadas: 0,
    showdowns: 0,
    ganadasShowdown: 0,
    agresivasPost: 0,
    callsPost: 0,
    neto: 0,
    netoEv: 0,
    contadores: contexto.codigos.map(() => [0, 0]),
  };
  for (const t of torneos) {
    const fila = contexto.porTorneo.get(t.torneoKey);
    if (!fila) continue;
    total.manos += fila.manos;
    total.netoBb += fila.netoBb;
    total.netoEvBb += fila.netoEvBb;
    total.ganadas += fila.ganadas;
    total.showdowns += fila.showdowns;
    total.ganadasShowdown += fila.ganadasShowdown;
    total.agresivasPost += fila.agresivasPost;
    total.callsPost += fila.callsPost;
    total.neto += fila.neto;
    total.netoEv += fila.netoEv;
    total.contadores = total.contadores.map(([h, o], i) => {
      const par = fila.contadores[i];
      return par ? [h + par[0], o + par[1]] : [h, o];
    });
  }
  return total;
}

export function agregarTorneos(torneos: readonly FilaTorneo[], contexto: ContextoInformeTorneos): AgregadoTorneos {
  return {
    torneos,
    manos: sumarManos(torneos, contexto),
    horas: horasJugadas(torneos),
    coste: suma(torneos, (t) => t.buyin + t.fee),
    premios: suma(torneos, (t) => t.premio),
    dias: new Set(torneos.map((t) => diaLocal(t.inicioUtc))).size,
  };
}
