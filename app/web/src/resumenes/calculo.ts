// Computing a summary's pages: the fewest requests (batches, one shared total, mutually exclusive tabs in one
// request), recent results kept for ten minutes and forgotten when they fail or when an import has saved hands.
import { CacheLru } from "../comun/cache_lru";
import { analizarPendientes } from "../estadisticas/formulas";
import type { EntradaEstadistica, FilaInforme } from "../estadisticas/informe";
import {
  type EntradaPropias,
  type EstadisticaPropia,
  informeConPropias,
  listaPropias,
  type ParContadores,
  propiasNecesarias,
  valoresPropias,
} from "../estadisticas/propias";
import type { Modo } from "../filtros/constantes";
import { consultas } from "../filtros/consultas";
import { copiarFiltro, type FiltroEditable, filtroPorDefecto, normalizarFiltro } from "../filtros/filtro";
import { modoJuego } from "../filtros/modo";
import { escucharProgreso } from "../importacion/progreso";
import { api } from "../nucleo/api";
import {
  type CasillaMatriz,
  type DatosGuardados,
  type DatosPagina,
  datosVacios,
  type FilaMezclaResumen,
  guardarDatos,
  rangoCompleto,
  type ValorResumen,
} from "./datos";
import {
  codigosPagina,
  type DocumentoResumen,
  kCodigosEspeciales,
  kPrefijoPropia,
  type PaginaResumen,
  type VistaResumen,
} from "./modelo";
import { aplicarVista, type MatrizPlan, type PeticionMezcla, type PlanPagina, planPagina, vistaRestringe } from "./plan";

export const kMaximoPestanasGrupo = 32;

export interface FuentesCalculo {
  reloj: () => number;
  modo: () => Modo;
  propias: () => readonly EstadisticaPropia[];
}

interface FilaPropiasDto {
  grupo: string | null;
  contadores?: unknown;
  torneos?: unknown;
  barras?: unknown;
}

const filas = (respuesta: unknown): FilaInforme[] => (Array.isArray(respuesta) ? (respuesta as FilaInforme[]) : []);
const filasPropias = (respuesta: unknown): FilaPropiasDto[] => (Array.isArray(respuesta) ? (respuesta as FilaPropiasDto[]) : []);
const ultima = <T>(lista: readonly T[]): T | null => (lista.length > 0 ? lista[lista.length - 1] : null);

function entradaDeFila(fila: FilaPropiasDto | null, propias: readonly EstadisticaPropia[]): EntradaPropias {
  const pares = Array.isArray(fila?.contadores) ? (fila.contadores as unknown[]) : [];
  const par = (v: unknown): ParContadores =>
    Array.isArray(v) && typeof v[0] === "number" && typeof v[1] === "number" ? [v[0], v[1]] : [0, 0];
  return {
    contadores: new Map(propias.map((p, i) => [p.id, par(pares[i])])),
    torneos: typeof fila?.torneos === "number" ? fila.torneos : null,
  };
}

// A row's catalogue and special values; custom ones are added by their batches.
function valoresDeFila(fila: FilaInforme | null, plan: PlanPagina, catalogo: readonly EntradaEstadistica[]): Map<string, ValorResumen> {
  const valores = new Map<string, ValorResumen>();
  if (!fila) return valores;
  const indice = new Map(catalogo.map((e, i) => [e.codigo, i]));
  for (const codigo of plan.codigos) {
    const e = fila.estadisticas?.[indice.get(codigo) as number];
    valores.set(codigo, { valor: e?.porcentaje ?? null, oportunidades: e?.oportunidades ?? null });
  }
  const especiales: Record<string, number | null> = { manos: fila.manos, bb100: fila.bb100, bb100_ev: fila.bb100Ev, af: fila.af };
  for (const codigo of kCodigosEspeciales) valores.set(codigo, { valor: especiales[codigo] ?? null, oportunidades: null });
  return valores;
}

function anadirPropias(valores: Map<string, ValorResumen>, tanda: readonly EstadisticaPropia[], calculados: readonly { valor: number | null; oportunidades?: number }[]) {
  tanda.forEach((p, i) => {
    const v = calculados[i];
    valores.set(`${kPrefijoPropia}${p.id}`, { valor: v?.valor ?? null, oportunidades: v?.oportunidades ?? null });
  });
}

function anadirBarras(rangos: Map<string, Map<string, number>>, codigos: readonly string[], fila: FilaPropiasDto | null) {
  const barras = Array.isArray(fila?.barras) ? (fila.barras as unknown[]) : [];
  codigos.forEach((codigo, i) => rangos.set(codigo, rangoCompleto(Array.isArray(barras[i]) ? (barras[i] as unknown[]) : [])));
}

// Hand rows of an `informe` by "mano": the total row and a missing hand left out.
function porMano(respuesta: unknown): Map<string, number> {
  const salida = new Map<string, number>();
  for (const fila of filas(respuesta).slice(0, -1)) if (fila.grupo !== null) salida.set(fila.grupo, fila.manos);
  return salida;
}

function filasMezcla(respuesta: unknown): FilaMezclaResumen[] {
  return (Array.isArray(respuesta) ? respuesta : []).map((f: Record<string, unknown>) => ({
    mano: String(f.mano ?? ""),
    accion: String(f.accion ?? ""),
    tamano: typeof f.tamano === "number" ? f.tamano : null,
    veces: typeof f.veces === "number" ? f.veces : 0,
  }));
}

export interface Calculo {
  calcularPagina(filtro: FiltroEditable, pagina: PaginaResumen, catalogo: readonly EntradaEstadistica[]): Promise<DatosPagina>;
  calcularVistas(
    filtro: FiltroEditable,
    pagina: PaginaResumen,
    vistas: readonly VistaResumen[],
    catalogo: readonly EntradaEstadistica[],
    indice?: number,
  ): (Promise<DatosPagina> | null)[];
  // Every page and tab of a summary, in page order, in their stored form; null when cancelled (nothing kept).
  calcularResumen(
    filtro: FiltroEditable,
    resumen: DocumentoResumen,
    catalogo: readonly EntradaEstadistica[],
    progreso?: (avance: { hecho: number; total: number }) => void,
    cancelado?: () => boolean,
  ): Promise<Record<string, DatosGuardados> | null>;
  limpiar(): void;
}

export function crearCalculo(fuentes: FuentesCalculo): Calculo {
  const paginas = new CacheLru<Promise<DatosPagina>>(80, undefined, fuentes.reloj);
  const totales = new CacheLru<Promise<FilaInforme[]>>(20, undefined, fuentes.reloj);
  const informesVistas = new CacheLru<Promise<FilaInforme[]>>(20, undefined, fuentes.reloj);

  // A failed request leaves its cache, so the next call asks again.
  function enCache<T>(cache: CacheLru<Promise<T>>, clave: string, pedir: () => Promise<T>): Promise<T> {
    const guardada = cache.get(clave);
    if (guardada) return guardada;
    const promesa = pedir();
    cache.set(clave, promesa);
    promesa.catch(() => {
      if (cache.get(clave) === promesa) cache.delete(clave);
    });
    return promesa;
  }

  function claveDe(f: FiltroEditable, pagina: PaginaResumen, catalogo: readonly EntradaEstadistica[], modo: Modo): string {
    const plan = planPagina(f, pagina, catalogo, fuentes.propias());
    const usadas = plan.tandas.flat().map((p) => [p.id, p.tipo, p.oportunidad, p.hecho, p.formula]);
    return JSON.stringify([copiarFiltro(f), modo, plan.codigos, usadas, codigosPagina(pagina).barras, plan.matrices.map((m) => m.clave), plan.mixtas.map((m) => m.clave)]);
  }

  const total = (f: FiltroEditable, modo: Modo) =>
    enCache(totales, JSON.stringify([copiarFiltro(f), modo]), async () => filas(await consultas.informe(f, "total", modo)));

  // A matrix reads only each hand's count: rows of the whole catalogue for 169 hands run to megabytes to send and
  // read, so its reports ask for no statistics.
  const manosPorMano = async (f: FiltroEditable, modo: Modo) =>
    porMano(await consultas.informe(f, "mano", modo, undefined, { codigos: [], beneficios: [] }));

  async function matriz(m: MatrizPlan, modo: Modo): Promise<Map<string, CasillaMatriz>> {
    const hechas = await manosPorMano(m.hecho, modo);
    if (m.matriz === "manos") return new Map([...hechas].map(([mano, n]) => [mano, { manos: n, valor: n }]));
    const oportunidades = await manosPorMano(m.oportunidad, modo);
    return new Map(
      [...oportunidades].map(([mano, n]) => [mano, { manos: n, valor: n > 0 ? (100 * (hechas.get(mano) ?? 0)) / n : null }]),
    );
  }

  async function mezcla(p: PeticionMezcla, modo: Modo): Promise<FilaMezclaResumen[]> {
    if (p.tipo === "tamanos") return filasMezcla(await api.mezclaTamanos(normalizarFiltro(p.filtro, modo), p.codigo));
    return filasMezcla(await consultas.mezclaTamanosFiltros(p.oportunidad, p.hecho, p.calle, p.decision, modo));
  }

  // The matrices and mixes of a plan, set into the page's data.
  async function graficos(plan: PlanPagina, datos: DatosPagina, modo: Modo): Promise<void> {
    await Promise.all([
      ...plan.matrices.map(async (m) => datos.matrices.set(m.clave, await matriz(m, modo))),
      ...plan.mixtas.map(async (m) => datos.mixtas.set(m.clave, await mezcla(m.peticion, modo))),
    ]);
  }

  async function pagina(f: FiltroEditable, pag: PaginaResumen, catalogo: readonly EntradaEstadistica[], modo: Modo): Promise<DatosPagina> {
    const plan = planPagina(f, pag, catalogo, fuentes.propias());
    const codigos = catalogo.map((e) => e.codigo);
    const filasTotal = total(f, modo);
    const datos = datosVacios();
    const [filasLeidas, propias, barras] = await Promise.all([
      filasTotal,
      Promise.all(plan.tandas.map((tanda) => (tanda.length > 0 ? informeConPropias(f, "total", tanda, () => filasTotal, codigos) : null))),
      Promise.all(plan.tandasBarras.map((t) => consultas.informePropias(f, "total", t.partes, t.barras, modo))),
      graficos(plan, datos, modo),
    ]);
    const fila = ultima(filasLeidas);
    datos.total = fila;
    datos.valores = valoresDeFila(fila, plan, catalogo);
    plan.tandas.forEach((tanda, i) => {
      const respuesta = propias[i];
      if (respuesta) anadirPropias(datos.valores, tanda, respuesta[1].get(null) ?? []);
    });
    plan.tandasBarras.forEach((t, i) => anadirBarras(datos.rangos, t.codigos, ultima(filasPropias(barras[i]))));
    return datos;
  }

  function calcularPagina(f: FiltroEditable, pag: PaginaResumen, catalogo: readonly EntradaEstadistica[]): Promise<DatosPagina> {
    const modo = fuentes.modo();
    return enCache(paginas, claveDe(f, pag, catalogo, modo), () => pagina(f, pag, catalogo, modo));
  }

  // One request set for tabs that exclude each other; with `conTotal`, the page's own data from its total row.
  async function grupo(
    f: FiltroEditable,
    pag: PaginaResumen,
    vistas: readonly VistaResumen[],
    catalogo: readonly EntradaEstadistica[],
    modo: Modo,
    conTotal: boolean,
  ): Promise<{ vistas: DatosPagina[]; total: DatosPagina | null }> {
    const plan = planPagina(f, pag, catalogo, fuentes.propias());
    const codigos = catalogo.map((e) => e.codigo);
    const filtrosVistas = vistas.map((v) => aplicarVista(filtroPorDefecto(), v));
    const planes = vistas.map((v) => planPagina(aplicarVista(f, v), pag, catalogo, fuentes.propias()));
    const datos = vistas.map(() => datosVacios());
    const datosTotal = conTotal ? datosVacios() : null;
    const [filasVistas, propias, barras] = await Promise.all([
      enCache(informesVistas, JSON.stringify([copiarFiltro(f), modo, filtrosVistas]), async () => filas(await consultas.informeVistas(f, filtrosVistas, modo))),
      Promise.all(
        plan.tandas.map(async (tanda) => {
          if (tanda.length === 0) return null;
          const necesarias = propiasNecesarias(tanda);
          const [respuesta] = await Promise.all([
            necesarias.length > 0 ? consultas.informePropiasVistas(f, filtrosVistas, necesarias, [], modo) : Promise.resolve([]),
            analizarPendientes(tanda.filter((p) => p.tipo === "formula").map((p) => p.formula)),
          ]);
          return { necesarias, filas: filasPropias(respuesta) };
        }),
      ),
      Promise.all(plan.tandasBarras.map(async (t) => filasPropias(await consultas.informePropiasVistas(f, filtrosVistas, t.partes, t.barras, modo)))),
      ...planes.map((p, i) => graficos(p, datos[i], modo)),
      datosTotal ? graficos(plan, datosTotal, modo) : null,
    ]);
    // Each tab's row by its index; the hands of no tab form a row of their own, the total row is the last.
    const rellenar = (d: DatosPagina, p: PlanPagina, elegir: (lista: readonly { grupo: string | null }[]) => number) => {
      const fila = filasVistas[elegir(filasVistas)] ?? null;
      d.total = fila;
      d.valores = valoresDeFila(fila, p, catalogo);
      plan.tandas.forEach((tanda, t) => {
        const r = propias[t];
        if (!r || !fila) return;
        const entrada = entradaDeFila(r.filas[elegir(r.filas)] ?? null, r.necesarias);
        anadirPropias(d.valores, tanda, valoresPropias(tanda, fila, entrada, codigos));
      });
      plan.tandasBarras.forEach((t, b) => anadirBarras(d.rangos, t.codigos, barras[b][elegir(barras[b])] ?? null));
    };
    datos.forEach((d, i) => rellenar(d, planes[i], (lista) => lista.findIndex((x) => x.grupo === String(i))));
    if (datosTotal) rellenar(datosTotal, plan, (lista) => lista.length - 1);
    return { vistas: datos, total: datosTotal };
  }

  function calcularVistas(
    f: FiltroEditable,
    pag: PaginaResumen,
    dadas: readonly VistaResumen[],
    catalogo: readonly EntradaEstadistica[],
    indice?: number,
  ): (Promise<DatosPagina> | null)[] {
    const modo = fuentes.modo();
    const vistas: (VistaResumen | null)[] = dadas.length > 0 ? [...dadas] : [null];
    const resultado: (Promise<DatosPagina> | null)[] = vistas.map(() => null);
    const claves = vistas.map((v) => claveDe(aplicarVista(f, v), pag, catalogo, modo));
    const pendientes: number[] = [];
    claves.forEach((clave, i) => {
      const anterior = claves.indexOf(clave);
      if (anterior < i) return;
      const guardada = paginas.get(clave);
      if (guardada) resultado[i] = guardada;
      else pendientes.push(i);
    });

    const totalesPendientes: number[] = [];
    const solas: number[] = [];
    const grupos: number[][] = [];
    const chocaConFiltro = (v: VistaResumen) =>
      v.rivales !== null ||
      ((v.stackMin !== null || v.stackMax !== null) && (f.stackEfMin !== null || f.stackEfMax !== null)) ||
      (v.posiciones.length > 0 && f.posiciones.length > 0) ||
      (v.jugadores.length > 0 && f.jugadoresMesa.length > 0);
    for (const i of pendientes) {
      const v = vistas[i];
      if (!v || !vistaRestringe(v)) totalesPendientes.push(i);
      else if (chocaConFiltro(v)) solas.push(i);
      else {
        const sitio = grupos.find((g) => g.length < kMaximoPestanasGrupo && g.every((j) => seExcluyen(v, vistas[j] as VistaResumen)));
        if (sitio) sitio.push(i);
        else grupos.push([i]);
      }
    }

    const quiere = (lista: readonly number[]) => indice === undefined || lista.includes(indice);
    const poner = (i: number, promesa: Promise<DatosPagina>) => {
      const clave = claves[i];
      paginas.set(clave, promesa);
      promesa.catch(() => {
        if (paginas.get(clave) === promesa) paginas.delete(clave);
      });
      resultado[i] = promesa;
    };

    // Without an index every tab is computed, and the first group also gives the tabs that restrict nothing.
    let totalCubierto = false;
    for (const g of grupos) {
      if (!quiere(g)) continue;
      const conTotal = indice === undefined && !totalCubierto && totalesPendientes.length > 0;
      const comun = grupo(f, pag, g.map((i) => vistas[i] as VistaResumen), catalogo, modo, conTotal);
      g.forEach((i, k) => poner(i, comun.then((r) => r.vistas[k])));
      if (conTotal) {
        totalCubierto = true;
        for (const i of totalesPendientes) poner(i, comun.then((r) => r.total as DatosPagina));
      }
    }
    for (const i of [...solas, ...(totalCubierto ? [] : totalesPendientes)]) {
      if (quiere([i]) && !resultado[i]) poner(i, pagina(aplicarVista(f, vistas[i]), pag, catalogo, modo));
    }
    // A tab equal to an earlier one shares its result.
    claves.forEach((clave, i) => {
      resultado[i] ??= resultado[claves.indexOf(clave)];
    });
    return resultado;
  }

  async function calcularResumen(
    f: FiltroEditable,
    resumen: DocumentoResumen,
    catalogo: readonly EntradaEstadistica[],
    progreso: (avance: { hecho: number; total: number }) => void = () => {},
    cancelado: () => boolean = () => false,
  ): Promise<Record<string, DatosGuardados> | null> {
    const hojas = resumen.paginas.filter((p) => !p.separador);
    const total = hojas.reduce((n, p) => n + Math.max(1, p.vistas.length), 0);
    const salida: Record<string, DatosGuardados> = {};
    let hecho = 0;
    for (const pag of hojas) {
      const promesas = calcularVistas(f, pag, pag.vistas, catalogo);
      const vistas: (VistaResumen | null)[] = pag.vistas.length > 0 ? pag.vistas : [null];
      const codigos = codigosPagina(pag);
      for (let i = 0; i < vistas.length; i++) {
        if (cancelado()) return null;
        const datos = await (promesas[i] ?? calcularPagina(aplicarVista(f, vistas[i]), pag, catalogo));
        salida[`${pag.id}|${vistas[i]?.id ?? ""}`] = guardarDatos(datos, codigos);
        progreso({ hecho: ++hecho, total });
      }
    }
    return cancelado() ? null : salida;
  }

  return {
    calcularPagina,
    calcularVistas,
    calcularResumen,
    limpiar() {
      paginas.clear();
      totales.clear();
      informesVistas.clear();
    },
  };
}

// Two tabs exclude each other when no hand can meet both: stack ranges apart, or positions or table sizes
// listed by both with none in common.
export function seExcluyen(a: VistaResumen, b: VistaResumen): boolean {
  const aparte = (x: VistaResumen, y: VistaResumen) => x.stackMax !== null && y.stackMin !== null && x.stackMax <= y.stackMin;
  const tienenStack = (a.stackMin !== null || a.stackMax !== null) && (b.stackMin !== null || b.stackMax !== null);
  if (tienenStack && (aparte(a, b) || aparte(b, a))) return true;
  const ninguna = <T>(x: readonly T[], y: readonly T[]) => x.length > 0 && y.length > 0 && !x.some((v) => y.includes(v));
  return ninguna(a.posiciones, b.posiciones) || ninguna(a.jugadores, b.jugadores);
}

export const calculoResumenes = crearCalculo({
  reloj: Date.now,
  modo: () => modoJuego.actual.value,
  propias: () => listaPropias.value,
});

escucharProgreso((p) => {
  if (p.fase === "guardado") calculoResumenes.limpiar();
});
