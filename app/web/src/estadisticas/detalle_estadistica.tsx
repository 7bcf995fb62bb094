// The detail of one statistic under a filter: its value, profits and against-you figures, and tabs that break it
// down (value classes, boards, sizes and next actions postflop; hand matrices and the mix preflop).
import type { ComponentChildren } from "preact";
import { useEffect, useId, useMemo, useRef, useState } from "preact/hooks";

import { preferencias } from "../ajustes";
import { Firmado } from "../comun/firmado";
import { type ClaseValor, colorValor, kPaletasMixtas } from "../ajustes/paletas";
import { kMaximoAcciones } from "../filtros/acciones";
import { categoriasBoardGuardadas } from "../filtros/categorias_board";
import { consultas } from "../filtros/consultas";
import { type FiltroEditable, normalizarFiltro } from "../filtros/filtro";
import { gruposManoGuardados } from "../filtros/grupos_mano";
import { etiquetaGrupo, nombreRango, textoLinea } from "../filtros/textos_filtro";
import { api } from "../nucleo/api";
import { formatoEntero, formatoNumero, traducir } from "../textos";
import { BarraComposicion } from "./barra_composicion";
import {
  type AlmacenDetalle,
  beneficioFlojas,
  type CabeceraDetalle,
  calleDe,
  categoriasDelDetalle,
  cargarCabeceraDetalle,
  cargarCategoriasBoard,
  cargarGruposMano,
  cargarTramos,
  columnaValor,
  conCache,
  contar,
  informeContado,
  informeManos,
  cruzar,
  type FilaCategoriaDetalle,
  type FilaCruzada,
  type FilaGrupoDetalle,
  type FilaTramo,
  filtroContraTi,
  filtrosDetalle,
  gruposDelDetalle,
  kNombresCalle,
  manosPorB,
  manosPorGrupo,
  mezclaDeDecision,
  PeticionesPestanas,
  type PropiaDetalle,
  type Reparto3,
  resumenRespuesta,
  resumenSiguiente,
  resumenTamano,
} from "./detalle";
import { huecoListaManos } from "./hueco_lista_manos";
import type { EntradaEstadistica, FilaInforme } from "./informe";
import type { FilaMezcla } from "./matriz";
import { MatrizManos, MezclaAcciones } from "./matriz_manos";
import { EditorTramos } from "./editor_tramos";
import { ESTADISTICA_CALL, ponerEstadistica } from "./spots";
import { textoTramo, type TramoTamano, tramosTamanoGuardados } from "./tramos_tamano";

export interface PropsDetalle {
  estadistica: EntradaEstadistica;
  estadisticas: readonly EntradaEstadistica[];
  filtro: FiltroEditable;
  fila?: string;
  enPanel?: boolean;
  propia?: PropiaDetalle | null;
  guardado?: AlmacenDetalle | null;
  esHeroe: boolean;
  // The subject's name, for the range names of the matrices.
  nombre?: string;
  // The range name of the caller's filter; without it, the one of this filter.
  nombreRango?: string;
  onabrir?: (handKey: string, jugador: string) => void;
  ondetalle?: (handKey: string, jugador: string) => void;
  onfiltrar?: (codigo: string, estado: "oportunidad" | "hecho") => void;
  oncerrar: () => void;
}

type Pestana = "range" | "boards" | "tamanos" | "siguientes" | "manos" | "hace" | "mezcla" | "call" | "frecuencia" | "no" | "beneficio";

const kAgrupacionesBoard = ["board_palos", "board_alta", "board_pareja", "board_conexion"] as const;
// Engine size buckets, largest first.
const kTramosMotor = ["100+", "80-100", "60-80", "40-60", "25-40", "0-25"];

const textoError = (e: unknown) => (typeof e === "string" ? e : e instanceof Error ? e.message : String(e));
const pct0 = (v: number | null | undefined) => (v === null || v === undefined ? "–" : `${formatoNumero(v, 0)} %`);

function textoReparto(r: Reparto3 | null): string {
  return r ? `${r.partes.map((x) => formatoNumero(x, 0)).join("/")} (${formatoEntero(r.total)})` : "–";
}

interface FilaTabla {
  etiqueta: string;
  manos: number;
  veces?: number | null;
  act: number | null;
  // A bar as long as the row's hands against the largest row, in this colour.
  color?: string;
  rango?: ReadonlyMap<string, number>;
  respuesta?: Reparto3 | null;
  siguiente?: Reparto3 | null;
}

// A row of a boards table: the counted report's row and the done hands by value class, response and next line.
interface FilaBoard {
  etiqueta: string;
  fila: FilaInforme;
  rango: ReadonlyMap<string, number>;
  respuesta: ReadonlyMap<string, number>;
  siguiente: ReadonlyMap<string, number>;
}

// The headers a table of groups ends with: the action profit, the range, and the answers on this street and the next.
function CabecerasAccion({ respuesta, siguiente }: { respuesta: boolean; siguiente: boolean }) {
  return (
    <>
      <th scope="col" title={traducir("detalle.actAyuda")}>
        {traducir("detalle.act")}
      </th>
      <th scope="col">{traducir("detalle.rango")}</th>
      {respuesta && (
        <th scope="col" title={traducir("detalle.fcrAyuda")}>
          Fold/Call/Raise
        </th>
      )}
      {siguiente && (
        <th scope="col" title={traducir("detalle.bcAyuda")}>
          Bet/Check
        </th>
      )}
    </>
  );
}

function Figura({ etiqueta, children, titulo }: { etiqueta: string; children: ComponentChildren; titulo?: string }) {
  return (
    <div class="figura" title={titulo}>
      <span class="etiqueta">{etiqueta}</span>
      <span class="valor">{children}</span>
    </div>
  );
}

export function DetalleEstadistica(p: PropsDetalle) {
  const propia = p.propia ?? null;
  const codigo = p.estadistica.codigo;
  const lista = useMemo(() => (propia ? [...p.estadisticas, p.estadistica] : p.estadisticas), [p.estadisticas, p.estadistica, propia]);
  const indice = propia ? p.estadisticas.length : p.estadisticas.findIndex((e) => e.codigo === codigo);
  const { calle, apuesta } = propia ? { calle: propia.calle, apuesta: propia.apuesta } : calleDe(codigo);
  const postflop = calle > 0;
  const columna = columnaValor(calle);
  const siguienteCalle = calle > 0 && calle < 3 ? kNombresCalle[calle + 1] : null;
  const codigoCruce = propia ? null : codigo;
  const call = propia ? undefined : ESTADISTICA_CALL[codigo];
  const indiceCall = call ? p.estadisticas.findIndex((e) => e.codigo === call) : -1;
  const filtros = useMemo(() => filtrosDetalle(codigo, p.filtro, propia), [codigo, p.filtro, propia]);
  const conservar = useMemo(() => new Set([indice, indiceCall].filter((i) => i >= 0)), [indice, indiceCall]);
  const catalogo = useMemo(() => p.estadisticas.map((e) => e.codigo), [p.estadisticas]);
  // The action profits a matrix of the statistic shows: its own, and its call alternative's.
  const beneficiosMatriz = [...new Set([indice, indiceCall])].filter((i) => i >= 0 && i < catalogo.length);
  // A matrix tab counts these first, the statistic and its call alternative; every statistic once another is
  // chosen as its metric (`completas`: the tabs asked again so).
  const completas = useRef(new Set<Pestana>());
  const [completando, setCompletando] = useState<ReadonlySet<Pestana>>(new Set());
  const cache = <T,>(clave: string, pedir: () => Promise<T>) => conCache(p.guardado ?? null, clave, conservar, pedir);

  const pestanas: Pestana[] = postflop
    ? ["range", "boards", ...(apuesta ? (["tamanos"] as const) : []), "siguientes", "manos"]
    : [
        "hace",
        ...(!propia || propia.decision !== null || propia.codigo !== null ? (["mezcla"] as const) : []),
        ...(call && call !== codigo && indiceCall >= 0 ? (["call"] as const) : []),
        "frecuencia",
        ...(propia ? [] : (["no", "beneficio"] as const)),
        "manos",
      ];

  const [cabecera, setCabecera] = useState<CabeceraDetalle | null>(null);
  const [contraTi, setContraTi] = useState<Map<string, number> | null>(null);
  const [error, setError] = useState("");
  const [pestana, setPestana] = useState<Pestana>(pestanas[0]);
  const [datos, setDatos] = useState<Partial<Record<Pestana, unknown>>>({});
  const [erroresPestana, setErroresPestana] = useState<Partial<Record<Pestana, string>>>({});
  const [grupos, setGrupos] = useState<FilaGrupoDetalle[] | null>(null);
  const gruposPedidos = useRef(false);
  const abierto = useRef(true);
  useEffect(
    () => () => {
      abierto.current = false;
    },
    [],
  );
  const pedidas = useRef(new Set<Pestana>());
  const peticiones = useRef(new PeticionesPestanas<Pestana>());
  const tramos = tramosTamanoGuardados.senal().value;
  const [editandoTramos, setEditandoTramos] = useState(false);
  const dialogo = useRef<HTMLDialogElement>(null);
  const idTitulo = useId();

  useEffect(() => {
    if (!p.enPanel) dialogo.current?.showModal?.();
    const d = dialogo.current;
    return () => d?.close?.();
  }, []);

  useEffect(() => {
    let vigente = true;
    cache("cabecera", () => cargarCabeceraDetalle(filtros, calle, propia !== null, catalogo, indice, !p.esHeroe)).then(
      (c) => vigente && setCabecera(c),
      (e) => vigente && setError(textoError(e)),
    );
    if (postflop && !p.esHeroe && !propia && columna) {
      cache("vsTu", async () => manosPorGrupo(await informeManos(filtroContraTi(filtros.hecho), columna))).then(
        (m) => vigente && setContraTi(m),
        () => vigente && setContraTi(new Map()),
      );
    }
    return () => {
      vigente = false;
    };
  }, []);

  const categoriasDeLaCalle = () => categoriasDelDetalle(categoriasBoardGuardadas.leer(), calle);

  const cargarPestana = async (t: Pestana, todas = false): Promise<unknown> => {
    const resp = `resp_${kNombresCalle[calle]}`;
    const linea = siguienteCalle ? `linea_${siguienteCalle}` : null;
    const lugares = todas ? undefined : beneficiosMatriz;
    switch (t) {
      case "hace":
      case "beneficio":
        return informeContado(filtros.hecho, "mano", catalogo, beneficiosMatriz, lugares);
      case "frecuencia":
        return contar(filtros, "mano", propia !== null, catalogo);
      case "no":
        return filtros.no ? informeContado(filtros.no, "mano", catalogo, beneficiosMatriz, lugares) : [];
      case "call":
        return informeContado(
          ponerEstadistica({ ...p.filtro, estadisticas: [] }, call as string, "hecho"),
          "mano",
          catalogo,
          beneficiosMatriz,
          lugares,
        );
      case "mezcla": {
        if (!propia) return api.mezclaAcciones(normalizarFiltro(p.filtro), codigo);
        if (propia.decision !== null) {
          return mezclaDeDecision((await consultas.mezclaTamanosFiltros(propia.oportunidad, propia.hecho, propia.calle, propia.decision)) as FilaMezcla[]);
        }
        return propia.codigo ? api.mezclaAcciones(normalizarFiltro(propia.oportunidad), propia.codigo) : [];
      }
      case "siguientes": {
        const [r, l] = await Promise.all([consultas.informe(filtros.hecho, resp), linea ? consultas.informe(filtros.hecho, linea) : Promise.resolve([])]);
        return { respuesta: r, linea: l };
      }
      case "boards": {
        const tablas = await Promise.all(
          kAgrupacionesBoard.map(async (g) => {
            const [contado, rango, respuesta, siguiente] = await Promise.all([
              contar(filtros, g, propia !== null),
              columna ? cruzar(filtros.hecho, g, columna, codigoCruce) : Promise.resolve([]),
              cruzar(filtros.hecho, g, resp, codigoCruce),
              linea ? cruzar(filtros.hecho, g, linea, codigoCruce) : Promise.resolve([]),
            ]);
            return { agrupacion: g, contado, rango, respuesta, siguiente };
          }),
        );
        const categorias = await cargarCategoriasBoard(filtros, categoriasDeLaCalle(), calle, indice, propia !== null);
        return { tablas, categorias };
      }
      case "tamanos": {
        if (tramos.length > 0) {
          return { propios: await cargarTramos(filtros, calle, tramos, indice, cabecera?.totalOportunidad ?? null, propia !== null) };
        }
        const tam = `tam_${kNombresCalle[calle]}`;
        const [rango, respuesta, siguiente] = await Promise.all([
          columna ? cruzar(filtros.hecho, tam, columna, codigoCruce) : Promise.resolve([]),
          cruzar(filtros.hecho, tam, resp, codigoCruce),
          linea ? cruzar(filtros.hecho, tam, linea, codigoCruce) : Promise.resolve([]),
        ]);
        return { rango, respuesta, siguiente };
      }
      default:
        return null;
    }
  };

  // New buckets: the sizes tab is computed again.
  useEffect(() => {
    pedidas.current.delete("tamanos");
    setDatos((x) => ({ ...x, tamanos: undefined }));
    setErroresPestana((x) => ({ ...x, tamanos: undefined }));
  }, [tramos]);

  useEffect(() => {
    // Only the sizes tab reads the summary's figures: the others are asked beside it.
    if ((!cabecera && pestana === "tamanos") || pestana === "manos" || pedidas.current.has(pestana)) return;
    pedidas.current.add(pestana);
    const t = pestana;
    // Tabs that depend on the user's saved buckets or categories are kept apart for each list of them.
    const clave =
      t === "tamanos" && tramos.length > 0
        ? `pestana:tamanos:${JSON.stringify(tramos)}`
        : t === "boards"
          ? `pestana:boards:${JSON.stringify(categoriasDeLaCalle())}`
          : `pestana:${t}`;
    peticiones.current.seguir(
      t,
      cache(clave, () => cargarPestana(t)),
      (d) => setDatos((x) => ({ ...x, [t]: d })),
      (e) => setErroresPestana((x) => ({ ...x, [t]: textoError(e) })),
    );
  }, [cabecera, pestana, tramos]);

  // The range tab's hand groups load once, the first time the tab is shown.
  useEffect(() => {
    if (!cabecera || pestana !== "range" || gruposPedidos.current) return;
    gruposPedidos.current = true;
    const lista = gruposDelDetalle(gruposManoGuardados.leer(), calle, filtros.hecho);
    if (lista.length === 0) {
      setGrupos([]);
      return;
    }
    cache(`grupos:${JSON.stringify(lista)}`, () => cargarGruposMano(filtros, lista, indice, propia !== null, () => abierto.current)).then(
      (g) => abierto.current && setGrupos(g),
      () => abierto.current && setGrupos([]),
    );
  }, [cabecera, pestana]);

  // A matrix tab's metric that its rows do not count yet: the tab is asked again with every statistic.
  const contarTodas = (t: Pestana, metrica: string) => {
    const lugar = catalogo.indexOf(metrica);
    if (lugar < 0 || beneficiosMatriz.includes(lugar) || completas.current.has(t)) return;
    completas.current.add(t);
    setCompletando((x) => new Set([...x, t]));
    const hecho = () => setCompletando((x) => new Set([...x].filter((y) => y !== t)));
    peticiones.current.seguir(
      t,
      cache(`pestana:${t}:todas`, () => cargarPestana(t, true)),
      (d) => {
        hecho();
        setDatos((x) => ({ ...x, [t]: d }));
      },
      (e) => {
        hecho();
        setErroresPestana((x) => ({ ...x, [t]: textoError(e) }));
      },
    );
  };

  const aplicarTramos = (nuevos: TramoTamano[]) => {
    tramosTamanoGuardados.escribir(nuevos);
    setEditandoTramos(false);
  };

  const e = cabecera?.totalOportunidad?.entrada;
  const hecho = cabecera?.totalHecho ?? null;
  const rangoHecho = useMemo(() => new Map((cabecera?.rangoHecho ?? []).map((f) => [f.grupo as string, f.manos])), [cabecera]);
  const subtitulo = p.fila ? traducir("detalle.notaFila", { fila: p.fila }) : traducir("detalle.resumen");
  const colores = kPaletasMixtas[preferencias.paletaMixta.value];
  const rangoNombre = (p.nombreRango ?? nombreRango(p.filtro, p.estadisticas, p.nombre ?? p.filtro.jugador)) + (p.fila ? ` · ${p.fila}` : "");

  // Fre is over the rows' own hands unless another total is given.
  const tablaFilas = (filas: readonly FilaTabla[], conVeces: boolean, tituloFre: string, sobre?: number) => {
    const suma = sobre ?? filas.reduce((s, f) => s + f.manos, 0);
    const mayor = Math.max(1, ...filas.map((f) => f.manos));
    return (
      <table class="tabla-detalle">
        <thead>
          <tr>
            <th scope="col" />
            <th scope="col" title={tituloFre}>
              {traducir("detalle.fre")}
            </th>
            {conVeces && (
              <th scope="col" title={traducir("detalle.vecesAyuda")}>
                {traducir("detalle.veces")}
              </th>
            )}
            <CabecerasAccion
              respuesta={filas.some((f) => f.respuesta !== undefined)}
              siguiente={siguienteCalle !== null && filas.some((f) => f.siguiente !== undefined)}
            />
          </tr>
        </thead>
        <tbody>
          {filas.map((f) => (
            <tr key={f.etiqueta}>
              <th scope="row">{f.etiqueta}</th>
              <td class="num">
                {suma > 0 ? formatoNumero((100 * f.manos) / suma, 1) : "–"} % ({formatoEntero(f.manos)})
              </td>
              {conVeces && <td class="num">{pct0(f.veces)}</td>}
              <td class="num">
                <Firmado valor={f.act} />
              </td>
              <td>
                {f.rango ? (
                  <BarraComposicion manos={f.rango} titulo={f.etiqueta} />
                ) : f.color ? (
                  <span class="barra-manos">
                    <span style={{ width: `${(100 * f.manos) / mayor}%`, background: f.color }} />
                  </span>
                ) : null}
              </td>
              {f.respuesta !== undefined && <td class="num">{textoReparto(f.respuesta)}</td>}
              {siguienteCalle && f.siguiente !== undefined && <td class="num">{textoReparto(f.siguiente)}</td>}
            </tr>
          ))}
        </tbody>
      </table>
    );
  };

  const contenidoPestana = () => {
    if (pestana === "manos") {
      const ListaManos = huecoListaManos.Vista;
      return (
        ListaManos && (
          <ListaManos
            filtro={filtros.hecho}
            total={hecho?.manos ?? 0}
            onabrir={p.onabrir ?? ((k, j) => void api.abrirVentanaMano("replayer", k, j).catch(() => undefined))}
            ondetalle={p.ondetalle ?? ((k, j) => void api.abrirVentanaMano("detalle", k, j).catch(() => undefined))}
          />
        )
      );
    }
    const errorPestana = erroresPestana[pestana];
    if (errorPestana) return <p class="error-panel" role="alert">{errorPestana}</p>;
    const d = datos[pestana];
    if (d === undefined) return <p class="vacio">{traducir("informe.cargando")}</p>;
    const matriz = (metrica: string, indiceBeneficio = indice, conRango?: string) => (
      <>
        <p class="pista">{traducir(`detalle.pista.${pestana}`, { estadistica: lista[indiceCall]?.nombre ?? "" })}</p>
        {completando.has(pestana) && (
          <p class="pista" role="status">
            {traducir("informe.cargando")}
          </p>
        )}
        <MatrizManos
          key={pestana}
          filas={d as FilaInforme[]}
          estadisticas={lista}
          seleccion={[]}
          soloShowdown={!p.esHeroe}
          metricaInicial={metrica}
          indiceBeneficio={indiceBeneficio}
          nombreRango={conRango}
          onmetrica={pestana === "frecuencia" ? undefined : (m) => contarTodas(pestana, m)}
        />
      </>
    );
    switch (pestana) {
      case "hace":
      case "no":
        return matriz("manos");
      case "beneficio":
        return matriz("beneficio");
      case "frecuencia":
        return (
          <>
            <p class="pista">{rangoNombre}</p>
            {matriz(lista[indice]?.codigo ?? "manos", indice, rangoNombre)}
          </>
        );
      case "call":
        return matriz("manos", indiceCall);
      case "mezcla":
        return (
          <>
            <p class="pista">{traducir("detalle.pista.mezcla")}</p>
            <MezclaAcciones celdas={d as FilaMezcla[]} colores={colores} />
          </>
        );
      case "range": {
        const opor = new Map((cabecera?.rangoOportunidad ?? []).map((f) => [f.grupo, f.estadisticas[indice]?.porcentaje ?? null]));
        const filas = (cabecera?.rangoHecho ?? []).map((f) => ({
          etiqueta: traducir(`valor.${f.grupo}`),
          manos: f.manos,
          veces: opor.get(f.grupo) ?? null,
          act: f.estadisticas[indice]?.beneficioHecho ?? null,
          color: colorValor(f.grupo as ClaseValor, preferencias.paleta.value),
        }));
        const totalClases = filas.reduce((s, f) => s + f.manos, 0);
        return (
          <>
            <h4>{traducir("detalle.valorMano")}</h4>
            {tablaFilas(filas, true, traducir("detalle.freAyuda"))}
            <p class="pista">{traducir("detalle.notaRango")}</p>
            {grupos && grupos.length > 0 && (
              <section aria-label={traducir("detalle.gruposMano")}>
                <h4>{traducir("detalle.gruposMano")}</h4>
                {tablaFilas(
                  grupos.map((g) => ({ etiqueta: g.nombre, manos: g.manos, veces: g.porcentaje, act: g.beneficio, color: "var(--marca)" })),
                  true,
                  traducir("detalle.freAyuda"),
                  totalClases,
                )}
                <p class="pista">{traducir("detalle.notaGrupos")}</p>
              </section>
            )}
          </>
        );
      }
      case "siguientes": {
        const { respuesta, linea } = d as { respuesta: FilaInforme[]; linea: FilaInforme[] };
        const total = hecho?.manos ?? 0;
        const lista2 = (filas: FilaInforme[], etiqueta: (g: string) => string) => (
          <table class="tabla-detalle">
            <tbody>
              {filas.slice(0, -1).filter((f) => f.grupo !== null).map((f) => (
                <tr key={f.grupo}>
                  <th scope="row">{etiqueta(f.grupo as string)}</th>
                  <td class="num">{total > 0 ? formatoNumero((100 * f.manos) / total, 0) : "–"} %</td>
                  <td class="num">{formatoEntero(f.manos)}</td>
                  <td class="num">
                    <Firmado valor={f.estadisticas[indice]?.beneficioHecho} /> bb
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        );
        return (
          <>
            <h4>{traducir("detalle.villanos")}</h4>
            {lista2(respuesta, (g) => traducir(`respuesta.${g}`))}
            {siguienteCalle && (
              <>
                <h4>{traducir("detalle.heroNext", { calle: traducir(`replayer.calle.${siguienteCalle}`) })}</h4>
                {lista2(linea, textoLinea)}
              </>
            )}
          </>
        );
      }
      case "boards": {
        type TablaBoard = { agrupacion: string; contado: FilaInforme[]; rango: FilaCruzada[]; respuesta: FilaCruzada[]; siguiente: FilaCruzada[] };
        const { tablas, categorias } = d as { tablas: TablaBoard[]; categorias: FilaCategoriaDetalle[] };
        const tablaBoards = (filas: FilaBoard[]) => (
          <table class="tabla-detalle">
            <thead>
              <tr>
                <th scope="col" />
                <th scope="col">{traducir("detalle.frecuencia")}</th>
                <CabecerasAccion respuesta siguiente={siguienteCalle !== null} />
              </tr>
            </thead>
            <tbody>
              {filas.map((f) => {
                const es = f.fila.estadisticas[indice];
                return (
                  <tr key={f.etiqueta}>
                    <th scope="row">{f.etiqueta}</th>
                    <td class="num">
                      {pct0(es?.porcentaje)} ({formatoEntero(es?.oportunidades ?? f.fila.manos)})
                    </td>
                    <td class="num">
                      <Firmado valor={es?.beneficioHecho} />
                    </td>
                    <td>
                      <BarraComposicion manos={f.rango} titulo={f.etiqueta} />
                    </td>
                    <td class="num">{textoReparto(resumenRespuesta(f.respuesta))}</td>
                    {siguienteCalle && <td class="num">{textoReparto(resumenSiguiente(f.siguiente))}</td>}
                  </tr>
                );
              })}
            </tbody>
          </table>
        );
        return (
          <>
            {tablas.map((t) => (
              <section key={t.agrupacion}>
                <h4>{traducir(`informe.agrupar.${t.agrupacion}`)}</h4>
                {tablaBoards(
                  t.contado
                    .slice(0, -1)
                    .filter((f) => f.grupo !== null && f.grupo !== "")
                    .map((f) => ({
                      etiqueta: etiquetaGrupo(t.agrupacion, f.grupo),
                      fila: f,
                      rango: manosPorB(t.rango, f.grupo),
                      respuesta: manosPorB(t.respuesta, f.grupo),
                      siguiente: manosPorB(t.siguiente, f.grupo),
                    })),
                )}
              </section>
            ))}
            <section aria-label={traducir("detalle.tusCategorias")}>
              <h4>{traducir("detalle.tusCategorias")}</h4>
              {categorias.length > 0 ? (
                tablaBoards(categorias.map((c) => ({ etiqueta: c.nombre, fila: c.total, rango: c.rango, respuesta: c.respuesta, siguiente: c.siguiente })))
              ) : (
                <p class="pista">{traducir("detalle.sinCategorias")}</p>
              )}
            </section>
          </>
        );
      }
      case "tamanos": {
        const cabeceraTramos = (
          <p class="pista">
            {traducir(tramos.length > 0 ? "detalle.tramosPropios" : "detalle.tramosMotor")}{" "}
            <button type="button" onClick={() => setEditandoTramos(!editandoTramos)}>
              {traducir("detalle.tramos")}
            </button>
          </p>
        );
        const editor = editandoTramos && <EditorTramos tramos={tramos} onaplicar={aplicarTramos} oncancelar={() => setEditandoTramos(false)} />;
        const propios = (d as { propios?: FilaTramo[] | null }).propios;
        if (propios === null) {
          return (
            <>
              {cabeceraTramos}
              {editor}
              <p class="pista">{traducir("detalle.tramosSinSitio", { n: kMaximoAcciones })}</p>
            </>
          );
        }
        if (propios) {
          const filas: FilaTabla[] = propios
            .filter((f) => f.manos > 0)
            .map((f) => ({
              etiqueta: textoTramo(f.tramo),
              manos: f.manos,
              act: f.entrada?.beneficioHecho ?? null,
              rango: f.rango,
              respuesta: resumenRespuesta(f.respuesta),
              siguiente: siguienteCalle ? resumenSiguiente(f.siguiente) : undefined,
            }));
          return (
            <>
              {cabeceraTramos}
              {editor}
              {tablaFilas(filas, false, traducir("detalle.freTamAyuda"))}
            </>
          );
        }
        const { rango, respuesta, siguiente } = d as { rango: FilaCruzada[]; respuesta: FilaCruzada[]; siguiente: FilaCruzada[] };
        const filas: FilaTabla[] = kTramosMotor
          .map((tramo) => {
            const delTramo = rango.filter((f) => f.a === tramo);
            const resumen = resumenTamano(delTramo);
            return {
              etiqueta: etiquetaGrupo(`tam_${kNombresCalle[calle]}`, tramo),
              manos: resumen.manos,
              act: resumen.beneficio,
              rango: manosPorB(rango, tramo),
              respuesta: resumenRespuesta(manosPorB(respuesta, tramo)),
              siguiente: siguienteCalle ? resumenSiguiente(manosPorB(siguiente, tramo)) : undefined,
            };
          })
          .filter((f) => f.manos > 0);
        return (
          <>
            {cabeceraTramos}
            {editor}
            {tablaFilas(filas, false, traducir("detalle.freTamAyuda"))}
          </>
        );
      }
      default:
        return null;
    }
  };

  const cuerpo = (
    <>
      <header>
        <div>
          <h2 id={idTitulo}>{p.estadistica.nombre}</h2>
          <p class="pista">{subtitulo}</p>
        </div>
        <button type="button" class="cerrar" aria-label={traducir("comun.cerrar")} onClick={p.oncerrar}>
          ×
        </button>
      </header>
      {error ? (
        <p class="error-panel" role="alert">
          {error}
        </p>
      ) : !cabecera ? (
        <p class="vacio">{traducir("detalle.cargando")}</p>
      ) : !e || e.oportunidades === 0 ? (
        <p class="vacio">{traducir("detalle.sinManos")}</p>
      ) : (
        <>
          <section class="resumen-detalle" aria-label={traducir("detalle.valor")}>
            <Figura etiqueta={traducir("detalle.valor")}>
              <strong class="grande">{pct0(e.porcentaje)}</strong> {formatoEntero(e.hechos)}/{formatoEntero(e.oportunidades)}
              {postflop && <BarraComposicion manos={rangoHecho} titulo={p.estadistica.nombre} />}
            </Figura>
            {!p.esHeroe && (e.oportunidadesHeroe ?? 0) > 0 && (
              <Figura etiqueta={traducir("detalle.vsTu")}>
                {pct0((100 * (e.hechosHeroe ?? 0)) / (e.oportunidadesHeroe ?? 0))} {formatoEntero(e.hechosHeroe ?? 0)}/
                {formatoEntero(e.oportunidadesHeroe ?? 0)}
                {postflop && contraTi && contraTi.size > 0 && <BarraComposicion manos={contraTi} titulo={traducir("detalle.vsTu")} />}
              </Figura>
            )}
            <Figura etiqueta={traducir("detalle.actionProfit")}>
              <Firmado valor={e.beneficioHecho} />
            </Figura>
            {postflop && (
              <Figura etiqueta={traducir("detalle.actionProfitWeak")}>
                <Firmado valor={beneficioFlojas(cabecera.rangoHecho, indice)} />
              </Figura>
            )}
            {hecho && hecho.manos > 0 && (
              <>
                <Figura etiqueta={traducir("detalle.wonHand")}>{pct0((100 * hecho.ganadas) / hecho.manos)}</Figura>
                <Figura etiqueta="WTSD">{pct0((100 * hecho.showdowns) / hecho.manos)}</Figura>
                <Figura etiqueta="W$SD">{pct0(hecho.showdowns > 0 ? (100 * hecho.ganadasShowdown) / hecho.showdowns : null)}</Figura>
              </>
            )}
            <Figura etiqueta={traducir("detalle.actionProfitNo")}>
              <Firmado valor={e.beneficioNo} />
            </Figura>
          </section>
          <div role="tablist" aria-label={traducir("detalle.pestanas")} class="pestanas-detalle">
            {pestanas.map((t) => (
              <button key={t} type="button" role="tab" aria-selected={pestana === t} onClick={() => setPestana(t)}>
                {traducir(`detalle.pestana.${t}`)}
              </button>
            ))}
          </div>
          <div role="tabpanel" aria-label={traducir(`detalle.pestana.${pestana}`)} class="contenido-detalle">
            {contenidoPestana()}
          </div>
        </>
      )}
      {!propia && p.onfiltrar && (
        <footer class="botones">
          <button type="button" onClick={() => p.onfiltrar?.(codigo, "hecho")}>
            {traducir("detalle.filtrarHecho")}
          </button>
          <button type="button" onClick={() => p.onfiltrar?.(codigo, "oportunidad")}>
            {traducir("detalle.filtrar")}
          </button>
        </footer>
      )}
    </>
  );

  if (p.enPanel) {
    return (
      <aside class="detalle-estadistica en-panel" aria-labelledby={idTitulo}>
        {cuerpo}
      </aside>
    );
  }
  return (
    <dialog
      ref={dialogo}
      class="dialogo detalle-estadistica"
      aria-labelledby={idTitulo}
      onCancel={(ev) => {
        ev.preventDefault();
        p.oncerrar();
      }}
      onClick={(ev) => {
        if (ev.target === dialogo.current) p.oncerrar();
      }}
    >
      {cuerpo}
    </dialog>
  );
}
