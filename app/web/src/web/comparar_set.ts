// The comparison of the player's real preflop frequencies with one table of a range set of his account: the
// set as the service sends it, the remembered choices, the per-hand verdicts, the match rate, the leaks, the
// hands that leave the set and the leaks' practice code.
import { kManos169 } from "../comun/clases_mano";
import { claveAjuste } from "../comun/clave_ajuste";
import { codigoIntercambio, recortarNombre } from "../intercambio/constructores";
import { TalvexFormato } from "../intercambio/formato-talvex";

export const kEstadisticasComparar = [
  "rfi", "vpip", "pfr", "limp", "call_open", "3bet", "squeeze", "c3bet", "4bet", "c4bet", "5bet", "robo", "c_robo",
  "3bet_robo",
] as const;

const kMaxTabla = 300;
const kMaxHace = 50;
const kMaxFugas = 12;
// Hands below this many opportunities are not judged.
const kMinOportunidades = 5;
// Points of difference still counted as playing like the set.
const kTolerancia = 15;
export const kMaxManosPractica = 160;
const kColorPorDefecto = "#888888";

const esObjeto = (v: unknown): v is Record<string, unknown> => typeof v === "object" && v !== null && !Array.isArray(v);
const lista = (v: unknown): unknown[] => (Array.isArray(v) ? v : []);

export interface AjusteComparar {
  setId: number | null;
  tabla: string;
  estadistica: string;
  hace: string[] | null;
}

export function leerAjusteComparar(valor: unknown): AjusteComparar {
  const v = esObjeto(valor) ? valor : {};
  return {
    setId: Number.isInteger(v.setId) ? (v.setId as number) : null,
    tabla: typeof v.tabla === "string" ? [...v.tabla].slice(0, kMaxTabla).join("") : "",
    estadistica: (kEstadisticasComparar as readonly unknown[]).includes(v.estadistica) ? (v.estadistica as string) : "rfi",
    hace: Array.isArray(v.hace) ? v.hace.filter((h): h is string => typeof h === "string").slice(0, kMaxHace) : null,
  };
}

export const ajusteComparar = claveAjuste("talvex-tracker.comparar-set.v1", leerAjusteComparar);

export interface SetCuenta {
  id: number;
  nombre: string;
}

// A service text: a text as it is, a number in decimal, anything else empty.
function texto(v: unknown): string {
  if (typeof v === "string") return v;
  return typeof v === "number" && Number.isFinite(v) ? String(v) : "";
}

// The account's sets that are not archived; entries without a whole id are skipped.
export function leerSetsCuenta(datos: unknown): SetCuenta[] {
  const sets = esObjeto(datos) ? lista(datos.sets) : [];
  return sets
    .filter(esObjeto)
    .filter((s) => Number.isInteger(s.id) && s.is_archived !== true)
    .map((s) => ({ id: s.id as number, nombre: texto(s.name) || String(s.id) }));
}

export interface LeyendaSet {
  id: string;
  label: string;
  color: string;
}

export interface TablaSet {
  clave: string;
  nombres: [string, string, string];
  titulo: string;
  leyendas: LeyendaSet[];
  // Hand class -> legend id -> share in percent.
  manos: Map<string, Map<string, number>>;
}

// Only "#" and six hex digits reach a style; anything else is the neutral grey.
const color = (v: unknown) => {
  const t = texto(v);
  return /^#[0-9a-fA-F]{6}$/.test(t) ? t : kColorPorDefecto;
};

function leerLeyendas(grupo: Record<string, unknown> | undefined): LeyendaSet[] {
  if (!grupo) return [];
  return lista(grupo.leyendas)
    .filter(esObjeto)
    .map((l) => ({ id: texto(l.id), label: texto(l.label), color: color(l.color) }))
    .filter((l) => l.id !== "")
    .map((l) => ({ ...l, label: l.label || l.id }));
}

const numero = (v: unknown): number => {
  const t = texto(v).trim();
  return t === "" ? 0 : Number(t);
};

// One hand's mix: the mixed legends (known ones of at least 1 %), rescaled to 100 when their total is off by
// more than half a point; else the single legend at 100.
function leerMezcla(entrada: Record<string, unknown>, conocidas: ReadonlySet<string>): Map<string, number> {
  const mezcla = new Map<string, number>();
  const m = numero(entrada.multiCount);
  if (Number.isInteger(m) && m >= 2) {
    let total = 0;
    for (let k = 1; k <= m; k++) {
      const leyenda = texto(entrada[`leyenda${k}`]);
      const parte = numero(entrada[`percent${k}`]);
      if (!conocidas.has(leyenda) || !Number.isFinite(parte) || parte < 1) continue;
      mezcla.set(leyenda, (mezcla.get(leyenda) ?? 0) + parte);
      total += parte;
    }
    if (mezcla.size >= 2) {
      if (total > 0 && Math.abs(total - 100) > 0.5) for (const [l, p] of mezcla) mezcla.set(l, (p * 100) / total);
      return mezcla;
    }
    mezcla.clear();
  }
  const unica = texto(entrada.leyenda);
  if (conocidas.has(unica)) mezcla.set(unica, 100);
  return mezcla;
}

// Every table of every subcategory of every spot, in the set's order; never throws.
export function leerSet(datos: unknown): TablaSet[] {
  if (!esObjeto(datos)) return [];
  const grupos = lista(datos.leyendaGroups).filter(esObjeto);
  const tablas: TablaSet[] = [];
  for (const spot of lista(datos.spots).filter(esObjeto)) {
    for (const sub of lista(spot.subcategorias).filter(esObjeto)) {
      const idGrupo = texto(sub.leyendaGroupId) || "General";
      const leyendas = leerLeyendas(grupos.find((g) => texto(g.id) === idGrupo) ?? grupos[0]);
      const conocidas = new Set(leyendas.map((l) => l.id));
      for (const tabla of lista(sub.tablas).filter(esObjeto)) {
        const manos = new Map<string, Map<string, number>>();
        for (const entrada of lista(tabla.rangos).filter(esObjeto)) {
          const mano = texto(entrada.hand);
          if (mano === "" || manos.has(mano)) continue;
          manos.set(mano, leerMezcla(entrada, conocidas));
        }
        const nombres: [string, string, string] = [texto(spot.nombre), texto(sub.nombre), texto(tabla.titulo)];
        tablas.push({
          clave: [texto(spot.id), texto(sub.id), texto(tabla.id)].join("||"),
          nombres,
          titulo: nombres.join(" · "),
          leyendas,
          manos,
        });
      }
    }
  }
  return tablas;
}

const esNoAplica = (leyenda: string) => leyenda.trim().toLowerCase() === "n/a";

// The legends that count as taking the statistic unless the user says otherwise: all but folding and "n/a".
export function leyendasPorDefecto(tabla: TablaSet): string[] {
  return tabla.leyendas.map((l) => l.id).filter((id) => id !== "FOLD" && !esNoAplica(id));
}

// The set's frequency of the selected legends for a hand; null when the hand does not reach the decision.
export function porcentajeSet(tabla: TablaSet, mano: string, elegidas: ReadonlySet<string>): number | null {
  const mezcla = tabla.manos.get(mano);
  if (!mezcla) return 0;
  let suma = 0;
  for (const [leyenda, parte] of mezcla) {
    if (esNoAplica(leyenda)) return null;
    if (elegidas.has(leyenda)) suma += parte;
  }
  return Math.min(100, suma);
}

export type EstadoComparacion = "no_llega" | "sin_datos" | "pocas" | "bien" | "de_mas" | "de_menos";

export interface ComparacionMano {
  mano: string;
  real: number | null;
  hechos: number;
  oportunidades: number;
  set: number | null;
  diferencia: number | null;
  estado: EstadoComparacion;
}

export interface ComparacionSet {
  manos: Map<string, ComparacionMano>;
  coincidencia: number | null;
  juzgadas: number;
  fugas: ComparacionMano[];
}

export interface Contador {
  hechos: number;
  oportunidades: number;
}

export interface FilaPorMano {
  grupo: string | null;
  estadisticas: readonly Contador[];
}

// The chosen statistic's counters by hand class, from the report grouped by hand.
export function contadoresPorMano(
  filas: readonly FilaPorMano[],
  estadisticas: readonly { codigo: string }[],
  codigo: string,
): Map<string, Contador> {
  const indice = estadisticas.findIndex((e) => e.codigo === codigo);
  const contadores = new Map<string, Contador>();
  for (const fila of filas) {
    if (fila.grupo === null) continue;
    const c = indice < 0 ? undefined : fila.estadisticas[indice];
    contadores.set(fila.grupo, { hechos: c?.hechos ?? 0, oportunidades: c?.oportunidades ?? 0 });
  }
  return contadores;
}

function estadoDe(set: number | null, oportunidades: number, diferencia: number | null): EstadoComparacion {
  if (set === null) return "no_llega";
  if (oportunidades <= 0) return "sin_datos";
  if (oportunidades < kMinOportunidades) return "pocas";
  const d = diferencia as number;
  if (Math.abs(d) <= kTolerancia) return "bien";
  return d > 0 ? "de_mas" : "de_menos";
}

const esFuga = (c: ComparacionMano) => c.estado === "de_mas" || c.estado === "de_menos";
const juzgada = (c: ComparacionMano) => c.estado === "bien" || esFuga(c);

export function compararSet(
  tabla: TablaSet,
  elegidas: ReadonlySet<string>,
  reales: ReadonlyMap<string, Contador>,
  manos: readonly string[] = kManos169,
): ComparacionSet {
  const porMano = new Map<string, ComparacionMano>();
  for (const mano of manos) {
    const { hechos, oportunidades } = reales.get(mano) ?? { hechos: 0, oportunidades: 0 };
    const real = oportunidades > 0 ? (100 * hechos) / oportunidades : null;
    const set = porcentajeSet(tabla, mano, elegidas);
    const diferencia = real !== null && set !== null ? real - set : null;
    porMano.set(mano, { mano, real, hechos, oportunidades, set, diferencia, estado: estadoDe(set, oportunidades, diferencia) });
  }
  const juzgadas = [...porMano.values()].filter(juzgada);
  const peso = juzgadas.reduce((s, c) => s + c.oportunidades, 0);
  const acierto = juzgadas.reduce((s, c) => s + c.oportunidades * (1 - Math.abs(c.diferencia as number) / 100), 0);
  const gravedad = (c: ComparacionMano) => c.oportunidades * Math.abs(c.diferencia as number);
  return {
    manos: porMano,
    coincidencia: peso > 0 ? (100 * acierto) / peso : null,
    juzgadas: juzgadas.length,
    fugas: juzgadas
      .filter(esFuga)
      .sort((a, b) => gravedad(b) - gravedad(a))
      .slice(0, kMaxFugas),
  };
}

// The hands where the player's decision leaves the table: taken where the set never takes it (or too often),
// not taken where it always does (or too seldom).
export function listasFueraSet(c: ComparacionSet): { hecho: string[]; noHecho: string[] } {
  const hecho: string[] = [];
  const noHecho: string[] = [];
  for (const m of c.manos.values()) {
    if (m.set === null || m.oportunidades <= 0) continue;
    if (m.set >= 99.5) {
      if (m.hechos < m.oportunidades) noHecho.push(m.mano);
    } else if (m.set <= 0.5) {
      if (m.hechos > 0) hecho.push(m.mano);
    } else if (m.estado === "de_mas") hecho.push(m.mano);
    else if (m.estado === "de_menos") noHecho.push(m.mano);
  }
  return { hecho, noHecho };
}

export interface CodigoPractica {
  codigo: string;
  manos: number;
  recortadas: number;
}

// The range of the leak hands most played, as long a list as fits in the code's limit (at most 160 hands).
export function codigoPracticaFugas(
  c: ComparacionSet,
  tabla: TablaSet,
  setId: number,
  limite: number = TalvexFormato.MAX_HASH,
): CodigoPractica | null {
  const fugas = [...c.manos.values()]
    .filter(esFuga)
    .sort((a, b) => b.oportunidades - a.oportunidades || Math.abs(b.diferencia as number) - Math.abs(a.diferencia as number));
  const origen = { app: "tracker", set: setId, tabla: recortarNombre(tabla.nombres.join(" / ")) };
  for (let a = Math.min(fugas.length, kMaxManosPractica); a > 0; a--) {
    const manos = Object.fromEntries(fugas.slice(0, a).map((f) => [f.mano, 1]));
    const rango = TalvexFormato.crearRango(manos, { nombre: recortarNombre(tabla.titulo), origen });
    const codigo = codigoIntercambio(rango, limite);
    if (codigo !== null) return { codigo, manos: a, recortadas: fugas.length - a };
  }
  return null;
}
