// Where a custom statistic defined by filters acts (street, decision, bet) and its two filters under a page's
// filter: what the statistic detail, the summaries' range bars and their action mixes ask with.
import { kMaximoAcciones } from "../filtros/acciones";
import { copiarFiltro, type FiltroEditable } from "../filtros/filtro";
import type { EntradaEstadistica } from "./informe";
import type { EstadisticaPropia } from "./propias";

// Only the conditions of a statistic's filters count: never a subject or a response of its own.
export function sinSujeto(filtro: FiltroEditable): FiltroEditable {
  return { ...copiarFiltro(filtro), jugador: "", grupo: null, alias: null, respuesta: null };
}

// Either side empty gives the other; else the common values in the page's order, none making the merge impossible.
function comunes<T>(pagina: readonly T[], propia: readonly T[]): T[] | null {
  if (pagina.length === 0) return [...propia];
  if (propia.length === 0) return [...pagina];
  const otra = new Set(propia);
  const salida = pagina.filter((v) => otra.has(v));
  return salida.length > 0 ? salida : null;
}

// The page filter with a custom statistic's condition added; null when no hand can meet both.
export function fusionarFiltro(pagina: FiltroEditable, condicion: FiltroEditable): FiltroEditable | null {
  const f = copiarFiltro(pagina);
  const c = sinSujeto(condicion);
  const posiciones = comunes(f.posiciones, c.posiciones);
  const jugadoresMesa = comunes(f.jugadoresMesa, c.jugadoresMesa);
  const buyins = comunes(f.buyins, c.buyins);
  // A hand class in neither list makes the pair impossible too; an empty list restricts nothing.
  const manos169 = comunes(f.manos169, c.manos169);
  const acciones = [...f.acciones, ...c.acciones];
  if (!posiciones || !jugadoresMesa || !buyins || !manos169 || acciones.length > kMaximoAcciones) return null;
  return {
    ...f,
    posiciones,
    jugadoresMesa,
    buyins,
    manos169,
    acciones,
    estadisticas: [...f.estadisticas, ...c.estadisticas],
    secuencias: [...f.secuencias, ...c.secuencias],
    textos: [...f.textos, ...c.textos],
    boards: [...f.boards, ...c.boards],
    gruposMano: [...f.gruposMano, ...c.gruposMano],
    rapidos: [...new Set([...f.rapidos, ...c.rapidos])],
    showdown: c.showdown ?? f.showdown,
    rivalesTipo: c.rivalesTipo ?? f.rivalesTipo,
    stackEfMin: c.stackEfMin ?? f.stackEfMin,
    stackEfMax: c.stackEfMax ?? f.stackEfMax,
    contra: f.contra ?? c.contra,
  };
}

export interface CallePropia {
  calle: number;
  decision: number | null;
  apuesta: boolean;
  codigo: string | null;
}

const kLineas = ["linea_preflop", "linea_flop", "linea_turn", "linea_river"];

// The last street the done filter's actions and sequences name (sequences only with a pattern or the exact flag).
function ultimaCalle(hecho: FiltroEditable): number {
  const calles = [
    ...hecho.acciones.map((a) => a.calle),
    ...hecho.secuencias.filter((s) => s.patron !== "" || s.exacta).map((s) => s.calle),
  ];
  return Math.max(0, ...calles);
}

// Where a filter-defined statistic acts: a single line prefix gives the street and the decision's number; else
// the player's own bet or raise on the last street named; else a statistic condition with a bet size.
export function callePropia(propia: EstadisticaPropia, catalogo: readonly EntradaEstadistica[]): CallePropia | null {
  if (propia.tipo !== "filtros") return null;
  const { hecho } = propia;
  let linea: { calle: number; valor: string } | null = null;
  for (const t of hecho.textos) {
    const calle = kLineas.indexOf(t.columna);
    if (calle < 0 || t.prefijo !== true || t.valores.length !== 1) continue;
    const valor = t.valores[0].replaceAll("*", "");
    if (valor === "" || (linea && linea.calle >= calle)) continue;
    linea = { calle, valor };
  }
  if (linea) {
    const ultima = linea.valor.slice(-1);
    return { calle: linea.calle, decision: linea.valor.length - 1, apuesta: ultima === "B" || ultima === "R", codigo: null };
  }
  const calle = ultimaCalle(hecho);
  const propiaApuesta = hecho.acciones.some(
    (a) => a.calle === calle && !a.rival && a.hace !== false && (a.tipos.includes("bet") || a.tipos.includes("raise")),
  );
  if (propiaApuesta) return { calle, decision: null, apuesta: true, codigo: null };
  const tamanos = new Map(catalogo.map((e) => [e.codigo, e.calleTamano ?? null]));
  for (const c of hecho.estadisticas) {
    const calleTamano = c.estado === "hecho" ? tamanos.get(c.codigo) : null;
    if (calleTamano !== null && calleTamano !== undefined) return { calle: calleTamano, decision: null, apuesta: true, codigo: c.codigo };
  }
  return null;
}

// The street of a statistic's range bar: its rule's, else the last street its done filter names.
export function calleBarraPropia(propia: EstadisticaPropia, catalogo: readonly EntradaEstadistica[]): number {
  return descriptorPropia(propia, catalogo).calle;
}

// What the statistic detail needs of a filter-defined statistic: where it acts and its two filters.
export interface DescriptorPropia extends CallePropia {
  oportunidad: FiltroEditable;
  hecho: FiltroEditable;
}

export function descriptorPropia(propia: EstadisticaPropia, catalogo: readonly EntradaEstadistica[]): DescriptorPropia {
  const regla = callePropia(propia, catalogo) ?? { calle: ultimaCalle(propia.hecho), decision: null, apuesta: false, codigo: null };
  return { ...regla, oportunidad: sinSujeto(propia.oportunidad), hecho: sinSujeto(propia.hecho) };
}
