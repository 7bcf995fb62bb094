// What a page needs from the back end under one filter: the catalogue codes, the custom statistics in batches, the
// range bars, the matrices and the mixed matrices, each with the filters its requests take.
import { calleBarraPropia, callePropia, fusionarFiltro, sinSujeto } from "../estadisticas/descriptor_propia";
import type { EntradaEstadistica } from "../estadisticas/informe";
import type { EstadisticaPropia } from "../estadisticas/propias";
import type { CondicionEstadistica, FiltroEditable } from "../filtros/filtro";
import { copiarFiltro, filtroPorDefecto } from "../filtros/filtro";
import { calleDe, columnaValor } from "../estadisticas/detalle";
import { codigosPagina, type PaginaResumen, type TipoMatriz, type VistaResumen, kPrefijoPropia } from "./modelo";

export const kTanda = 250;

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
