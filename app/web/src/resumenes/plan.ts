// What a page needs from the back end under one filter: the catalogue codes, the custom statistics in batches, the
// range bars, the matrices and the mixed matrices, each with the filters its requests take.
import type { EntradaEstadistica } from "../estadisticas/informe";
import type { EstadisticaPropia } from "../estadisticas/propias";
import type { CondicionEstadistica, FiltroEditable } from "../filtros/filtro";
import { copiarFiltro, filtroPorDefecto } from "../filtros/filtro";
import { kMaximoAcciones } from "../filtros/acciones";
import { calleDe, columnaValor } from "../estadisticas/detalle";
import { codigosPagina, type PaginaResumen, type TipoMatriz, type VistaResumen, kPrefijoPropia } from "./modelo";

export const kTanda = 250;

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

export const vistaRestringe = (v: VistaResumen) =>
  v.stackMin !== null || v.stackMax !== null || v.posiciones.length > 0 || v.jugadores.length > 0 || v.rivales !== null;

export function aplicarVista(filtro: FiltroEditable, vista: VistaResumen | null): FiltroEditable {
  const f = copiarFiltro(filtro);
  if (!vista) return f;
  if (vista.stackMin !== null || vista.stackMax !== null) {
    f.stackEfMin = vista.stackMin;
    f.stackEfMax = vista.stackMax;
  }
  if (vista.posiciones.length > 0) f.posiciones = [...vista.posiciones];
  if (vista.jugadores.length > 0) f.jugadoresMesa = [...vista.jugadores];
  if (vista.rivales !== null) f.rivalesTipo = vista.rivales;
  return f;
}

export interface ParteBarra {
  oportunidad: FiltroEditable;
  hecho: FiltroEditable;
}

export interface TandaBarras {
  codigos: string[];
  partes: ParteBarra[];
  barras: { propia: number; columna: string }[];
}

export interface MatrizPlan {
  clave: string;
  matriz: TipoMatriz;
  hecho: FiltroEditable;
  oportunidad: FiltroEditable;
}

export type PeticionMezcla =
  | { tipo: "tamanos"; filtro: FiltroEditable; codigo: string }
  | { tipo: "filtros"; oportunidad: FiltroEditable; hecho: FiltroEditable; calle: number; decision: number | null };

export interface PlanPagina {
  f: FiltroEditable;
  codigos: string[];
  tandas: EstadisticaPropia[][];
  tandasBarras: TandaBarras[];
  matrices: MatrizPlan[];
  mixtas: { clave: string; peticion: PeticionMezcla }[];
}

function enTandas<T>(lista: readonly T[]): T[][] {
  const tandas: T[][] = [];
  for (let i = 0; i < lista.length; i += kTanda) tandas.push(lista.slice(i, i + kTanda));
  return tandas;
}

const conEstadistica = (filtro: FiltroEditable, estadisticas: CondicionEstadistica[]) => ({ ...copiarFiltro(filtro), estadisticas });

export function planPagina(
  f: FiltroEditable,
  pagina: PaginaResumen,
  catalogo: readonly EntradaEstadistica[],
  propias: readonly EstadisticaPropia[],
): PlanPagina {
  const usados = codigosPagina(pagina);
  const enCatalogo = new Set(usados.estadisticas);
  const porId = new Map(propias.map((p) => [p.id, p]));
  const propia = (codigo: string) =>
    codigo.startsWith(kPrefijoPropia) ? porId.get(codigo.slice(kPrefijoPropia.length)) : undefined;
  const entrada = new Map(catalogo.map((e) => [e.codigo, e]));

  const barras: { codigo: string; parte: ParteBarra; columna: string }[] = [];
  for (const codigo of usados.barras) {
    const p = propia(codigo);
    if (p) {
      const columna = p.tipo === "filtros" ? columnaValor(calleBarraPropia(p, catalogo)) : null;
      if (columna) barras.push({ codigo, parte: { oportunidad: sinSujeto(p.oportunidad), hecho: sinSujeto(p.hecho) }, columna });
      continue;
    }
    const columna = entrada.has(codigo) ? columnaValor(calleDe(codigo).calle) : null;
    if (!columna) continue;
    const sola = (estado: CondicionEstadistica["estado"]) => conEstadistica(filtroPorDefecto(), [{ codigo, estado }]);
    barras.push({ codigo, parte: { oportunidad: sola("oportunidad"), hecho: sola("hecho") }, columna });
  }

  const matrices: MatrizPlan[] = [];
  const mixtas: { clave: string; peticion: PeticionMezcla }[] = [];
  for (const { codigo, matriz, clave } of usados.matrices) {
    const p = propia(codigo);
    const oportunidad = p ? (p.tipo === "filtros" ? fusionarFiltro(f, p.oportunidad) : null) : null;
    // Done hands are counted among the opportunities, as the statistic counts them.
    const hecho = p && oportunidad ? fusionarFiltro(oportunidad, p.hecho) : null;
    if (matriz !== "mixto") {
      if (p && oportunidad && hecho) matrices.push({ clave, matriz, oportunidad, hecho });
      else if (!p && entrada.has(codigo)) {
        matrices.push({
          clave,
          matriz,
          hecho: conEstadistica(f, [{ codigo, estado: "hecho" }]),
          oportunidad: conEstadistica(f, [{ codigo, estado: "oportunidad" }]),
        });
      }
      continue;
    }
    if (!p) {
      const calleTamano = entrada.get(codigo)?.calleTamano;
      if (calleTamano !== null && calleTamano !== undefined) mixtas.push({ clave, peticion: { tipo: "tamanos", filtro: copiarFiltro(f), codigo } });
      continue;
    }
    const regla = callePropia(p, catalogo);
    if (!regla || !oportunidad || !hecho) continue;
    mixtas.push({
      clave,
      peticion: regla.codigo
        ? { tipo: "tamanos", filtro: oportunidad, codigo: regla.codigo }
        : { tipo: "filtros", oportunidad, hecho, calle: regla.calle, decision: regla.decision },
    });
  }

  const usadas = usados.propias.map((id) => porId.get(id)).filter((p): p is EstadisticaPropia => p !== undefined);
  return {
    f: copiarFiltro(f),
    codigos: catalogo.map((e) => e.codigo).filter((c) => enCatalogo.has(c)),
    tandas: usadas.length > 0 ? enTandas(usadas) : [[]],
    tandasBarras: enTandas(barras).map((tanda) => ({
      codigos: tanda.map((b) => b.codigo),
      partes: tanda.map((b) => b.parte),
      barras: tanda.map((b, i) => ({ propia: i, columna: b.columna })),
    })),
    matrices,
    mixtas,
  };
}
