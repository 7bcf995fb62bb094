// A saved tournament report computed over one subject's tournaments: filter, group (in local time), one
// `AgregadoTorneos` per group, sort, and the total row last.
import { diaLocal } from "../filtros/fechas";
import type { FilaTorneo } from "./filas";
import type { Agrupacion, InformeGuardado } from "./informes_guardados";
import { agregarTorneos, type ContextoInformeTorneos, type MetricaTorneo, multiplicador, resolverColumna } from "./metricas";

const kNumericas: ReadonlySet<Agrupacion> = new Set([
  "buyin",
  "multiplicador",
  "jugadores",
  "puesto",
  "dia_semana",
  "hora",
  "sesion",
]);

export const kHuecoSesionPorDefecto = 30;

export interface FilaInformeTorneo {
  grupo: string | null;
  valores: (number | null)[];
}

export interface InformeCalculado {
  columnas: MetricaTorneo[];
  filas: FilaInformeTorneo[];
}

const dos = (n: number) => String(n).padStart(2, "0");

// The date of the Monday of the local week; calendar steps, so a change of time in between shifts nothing.
export function lunesLocal(instante: number): string {
  const f = new Date(instante * 1000);
  const lunes = new Date(f.getFullYear(), f.getMonth(), f.getDate() - ((f.getDay() + 6) % 7), 12);
  return `${String(lunes.getFullYear()).padStart(4, "0")}-${dos(lunes.getMonth() + 1)}-${dos(lunes.getDate())}`;
}

function claveGrupo(t: FilaTorneo, agrupacion: Exclude<Agrupacion, "sesion" | "total">): string {
  switch (agrupacion) {
    case "dia":
      return diaLocal(t.inicioUtc);
    case "semana":
      return lunesLocal(t.inicioUtc);
    case "mes":
      return diaLocal(t.inicioUtc).slice(0, 7);
    case "anio":
      return diaLocal(t.inicioUtc).slice(0, 4);
    case "dia_semana":
      return String(((new Date(t.inicioUtc * 1000).getDay() + 6) % 7) + 1);
    case "hora":
      return String(new Date(t.inicioUtc * 1000).getHours());
    case "buyin":
      return String(t.buyin + t.fee);
    case "multiplicador":
      return String(multiplicador(t));
    case "sala":
      return t.sala;
    case "tipo_mesa":
      return t.tipoMesa;
    case "jugadores":
      return String(t.jugadores);
    case "puesto":
      return String(t.puesto);
  }
}

// A tournament starting more than `huecoMin` minutes after the latest end so far opens a new session, keyed by
// its first tournament's start.
export function agruparSesiones(torneos: readonly FilaTorneo[], huecoMin: number): Map<string, FilaTorneo[]> {
  const grupos = new Map<string, FilaTorneo[]>();
  const ordenados = [...torneos].sort((a, b) => a.inicioUtc - b.inicioUtc);
  let actual: FilaTorneo[] | null = null;
  let fin = 0;
  for (const t of ordenados) {
    if (!actual || t.inicioUtc > fin + huecoMin * 60) {
      actual = [];
      grupos.set(String(t.inicioUtc), actual);
      fin = t.finUtc;
    } else {
      fin = Math.max(fin, t.finUtc);
    }
    actual.push(t);
  }
  return grupos;
}

function agrupar(torneos: readonly FilaTorneo[], agrupacion: Agrupacion, huecoMin: number): Map<string, FilaTorneo[]> {
  if (agrupacion === "total") return new Map();
  if (agrupacion === "sesion") return agruparSesiones(torneos, huecoMin);
  const grupos = new Map<string, FilaTorneo[]>();
  for (const t of torneos) {
    const clave = claveGrupo(t, agrupacion);
    const grupo = grupos.get(clave);
    if (grupo) grupo.push(t);
    else grupos.set(clave, [t]);
  }
  return grupos;
}

export function filtrarTorneos(torneos: readonly FilaTorneo[], filtro: InformeGuardado["filtro"]): FilaTorneo[] {
  return torneos.filter((t) => {
    const dia = diaLocal(t.inicioUtc);
    if (filtro.desde !== null && dia < filtro.desde) return false;
    if (filtro.hasta !== null && dia > filtro.hasta) return false;
    if (filtro.salas.length > 0 && !filtro.salas.includes(t.sala)) return false;
    return filtro.buyins.length === 0 || filtro.buyins.includes(t.buyin + t.fee);
  });
}

// Values compare first (null below everything), then group keys, both in the chosen direction.
function compararFilas(indice: number, agrupacion: Agrupacion, desc: boolean) {
  const d = desc ? -1 : 1;
  const comoNumero = kNumericas.has(agrupacion);
  return (a: FilaInformeTorneo, b: FilaInformeTorneo): number => {
    if (indice >= 0) {
      const x = a.valores[indice] ?? -Infinity;
      const y = b.valores[indice] ?? -Infinity;
      if (x !== y) return x < y ? -d : d;
    }
    const ga = a.grupo ?? "";
    const gb = b.grupo ?? "";
    return d * (comoNumero ? Number(ga) - Number(gb) : ga.localeCompare(gb));
  };
}

export function calcularInforme(
  torneos: readonly FilaTorneo[],
  informe: InformeGuardado,
  contexto: ContextoInformeTorneos,
  huecoMin = kHuecoSesionPorDefecto,
): InformeCalculado {
  const filtrados = filtrarTorneos(torneos, informe.filtro);
  const claves: string[] = [];
  const columnas: MetricaTorneo[] = [];
  for (const clave of informe.columnas) {
    const metrica = resolverColumna(clave, contexto.codigos, contexto.formulas);
    if (!metrica) continue;
    claves.push(clave);
    columnas.push(metrica);
  }
  const fila = (grupo: string | null, lista: readonly FilaTorneo[]): FilaInformeTorneo => {
    const agregado = agregarTorneos(lista, contexto);
    return { grupo, valores: columnas.map((c) => finito(c.calcular(agregado))) };
  };
  const filas = [...agrupar(filtrados, informe.agrupacion, huecoMin)].map(([clave, lista]) => fila(clave, lista));
  filas.sort(compararFilas(claves.indexOf(informe.orden.clave), informe.agrupacion, informe.orden.desc));
  filas.push(fila(null, filtrados));
  return { columnas, filas };
}

const finito = (v: number | null): number | null => (v !== null && Number.isFinite(v) ? v : null);

export interface OpcionesFiltro {
  salas: string[];
  buyins: number[];
}

export function opcionesFiltro(torneos: readonly FilaTorneo[]): OpcionesFiltro {
  return {
    salas: [...new Set(torneos.map((t) => t.sala))].sort(),
    buyins: [...new Set(torneos.map((t) => t.buyin + t.fee))].sort((a, b) => a - b),
  };
}
