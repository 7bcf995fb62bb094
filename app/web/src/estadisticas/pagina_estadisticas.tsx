// The main window's statistics section: the header figures of the filter, the sub-views as tabs, and up to
// three pinned panels that keep earlier filters on screen beside the current one.
import "./estadisticas.css";

import { useSignal } from "@preact/signals";
import { useEffect, useMemo, useRef, useState } from "preact/hooks";

import { enReposo } from "../comun/en_reposo";
import { codificarEnlaceFiltro } from "../filtros/enlace";
import { copiarFiltro, type FiltroEditable, filtroVacio, type FueraSet, normalizarFiltro } from "../filtros/filtro";
import { modoJuego } from "../filtros/modo";
import { etiquetaGrupo, filtrarPorFila, nombreRango, textoFiltro } from "../filtros/textos_filtro";
import { BotonCuaderno } from "../intercambio/boton_cuaderno";
import { api } from "../nucleo/api";
import { traducir } from "../textos";
import { ConmutadorComparar } from "../web/panel_comparar";
import type { Cabecera } from "./cabecera";
import { Cifras } from "./cifras";
import type { PropiaDetalle } from "./detalle";
import { almacenDeDetalle, cacheDetalles } from "./cache_detalle";
import { descriptorPropia, fusionarFiltro } from "./descriptor_propia";
import { DetalleEstadistica } from "./detalle_estadistica";
import { DialogoPropias } from "./dialogo_propias";
import { GraficaResultados, useAjustesGrafica } from "./grafica_resultados";
import { huecoListaManos } from "./hueco_lista_manos";
import type { EntradaEstadistica, FilaInforme } from "./informe";
import { MatrizManos } from "./matriz_manos";
import {
  cargarAsientos,
  cargarCabecera,
  cargarVista,
  contadosTabla,
  columnasInforme,
  contadorCargas,
  type DatosVista,
  type EstadoPagina,
  fijarPanel,
  kMaximoPaneles,
  kVistas,
  tieneSujeto,
  type Vista,
} from "./pagina";
import { PerfilJugador } from "./perfil_jugador";
import { columnasPropias, listaPropias } from "./propias";
import { ponerEstadistica, spotDelFiltro } from "./spots";
import { TablaInforme } from "./tabla_informe";
import { TablaSpots } from "./tabla_spots";

export interface PropsPaginaEstadisticas {
  estado: EstadoPagina;
  filtro: FiltroEditable;
  onfiltro: (filtro: FiltroEditable) => void;
  estadisticas: readonly EntradaEstadistica[];
  // The main window's error line: the text of a failed request, "" after a success.
  onerror: (texto: string) => void;
  // The subject is the user himself: of anyone else only the hands shown down are known.
  esYo: boolean;
  // How the rival note names the subject.
  nombreSujeto: string;
}

const textoError = (e: unknown) => (typeof e === "string" ? e : e instanceof Error ? e.message : String(e));

interface PropsColumna {
  filtro: FiltroEditable;
  vista: Vista;
  agrupacion: string;
  onagrupacion: (a: string) => void;
  estadisticas: readonly EntradaEstadistica[];
  maxPuntos: number;
  // The current column reports failures to the error line; a panel shows them in place.
  onerror?: (texto: string) => void;
  fijado?: FiltroEditable | null;
  columnas: readonly string[];
  oncolumnas?: (codigos: string[]) => void;
  // Only the current filter's report shows the custom columns.
  conPropias?: boolean;
  ondesglose: (filtro: FiltroEditable) => void;
  enlace: string | null;
  completa: boolean;
  esYo: boolean;
  // Whether the filter's total row arrived (the current column tells the page, for its notes button).
  ontotal?: (hay: boolean) => void;
  // Only the current column opens the custom statistics dialog.
  onpropias?: () => void;
  // A new number asks for the column's data again.
  recarga?: number;
  // Only the current column compares its hands with a range set; the choice of the hands off the set.
  onfueraSet?: (condicion: FueraSet) => void;
  // How the ranges the column hands over name the subject.
  nombreSujeto: string;
  // Shows the hand list: a profit clicked in the spots table drills down to those hands.
  onvermanos: () => void;
  // A pinned panel has no room for the hand's summary beside its list.
  sinVistaPrevia?: boolean;
}

// One column of figures and sub-view for a filter, with its own loads: the newest load's answers win.
function ColumnaFiltro(p: PropsColumna) {
  const cabecera = useSignal<Cabecera | null>(null);
  const datos = useSignal<DatosVista | null>(null);
  const fijadoTotal = useSignal<FilaInforme | null>(null);
  const error = useSignal("");
  const detalle = useSignal<{
    estadistica: EntradaEstadistica;
    filtro: FiltroEditable;
    fila: string | null;
    propia?: PropiaDetalle;
  } | null>(null);
  const cargas = useRef(contadorCargas());
  const cargasCabecera = useRef(contadorCargas());
  const ajustes = useAjustesGrafica();
  const eje = ajustes.value.eje;
  const modo = modoJuego.actual.value;
  // The report reloads when the custom statistics change, here or in another window.
  const lista = listaPropias.value;
  const mostradas = useMemo(() => (p.conPropias ? columnasPropias() : null), [p.conPropias, lista]);
  const codigos = useMemo(() => p.estadisticas.map((e) => e.codigo), [p.estadisticas]);

  // The header and the view load apart: a change of tab, grouping or axis leaves the header's load running (or
  // its figures shown) instead of dropping it and asking again beside the view's own request. Each part's
  // failure shows until that part's next success.
  const fallos = useRef({ cabecera: "", vista: "" });
  const informar = (parte: "cabecera" | "vista", texto: string) => {
    fallos.current[parte] = texto;
    const primero = fallos.current.cabecera || fallos.current.vista;
    if (p.onerror) p.onerror(primero);
    else error.value = primero;
  };

  const contados = useMemo(() => contadosTabla(p.columnas, (mostradas?.length ?? 0) > 0), [p.columnas, mostradas]);
  // The header shares the report table's request while the table shows; the spots table reads a whole row.
  const tablaCabecera = useMemo(
    () => (p.vista === "spots" ? null : { agrupacion: p.vista === "informe" ? p.agrupacion : "total", contados }),
    [p.vista, p.agrupacion, contados],
  );
  useEffect(() => {
    const n = cargasCabecera.current.nueva();
    if (!tieneSujeto(p.filtro)) {
      cabecera.value = null;
      p.ontotal?.(false);
      return;
    }
    const control = new AbortController();
    const vigente = () => cargasCabecera.current.vigente(n) && !control.signal.aborted;
    cargarCabecera(p.filtro, p.completa, codigos, control.signal, tablaCabecera).then(
      (c) => {
        if (!vigente()) return;
        cabecera.value = c;
        p.ontotal?.(c.total !== null);
        informar("cabecera", "");
      },
      (e: unknown) => {
        if (vigente()) informar("cabecera", textoError(e));
      },
    );
    // A load the page will not show is dropped, so it holds back neither the browser nor the program.
    return () => control.abort();
  }, [p.filtro, p.completa, modo, codigos, tablaCabecera]);

  useEffect(() => {
    const n = cargas.current.nueva();
    if (!tieneSujeto(p.filtro)) {
      datos.value = null;
      return;
    }
    const control = new AbortController();
    const vigente = () => cargas.current.vigente(n) && !control.signal.aborted;
    const pendientes: Promise<unknown>[] = [
      cargarVista(p.filtro, p.vista, p.agrupacion, eje, p.maxPuntos, codigos, mostradas, control.signal, contados).then(
        (d) => {
          if (vigente()) datos.value = d;
        },
      ),
    ];
    if (p.vista === "spots" && p.fijado) {
      const fijado = p.fijado;
      pendientes.push(
        cargarCabecera(fijado, false, codigos, control.signal).then((c) => {
          if (vigente()) fijadoTotal.value = c.entera;
        }),
      );
    } else fijadoTotal.value = null;
    Promise.all(pendientes).then(
      () => {
        if (vigente()) informar("vista", "");
      },
      (e: unknown) => {
        if (vigente()) informar("vista", textoError(e));
      },
    );
    return () => control.abort();
  }, [p.filtro, p.vista, p.agrupacion, eje, modo, p.fijado, p.maxPuntos, mostradas, codigos, p.recarga, contados]);

  // The user's whole mode, as the page opens it: once the page is idle, the program loads the seats the next
  // click reads (cargarAsientos); a new filter drops it.
  useEffect(() => {
    if (!p.esYo || !tieneSujeto(p.filtro) || !filtroVacio(p.filtro)) return;
    const control = new AbortController();
    const dejarReposo = enReposo(() => {
      cargarAsientos(p.filtro, codigos, contados, control.signal).catch(() => undefined);
    });
    return () => {
      dejarReposo();
      control.abort();
    };
  }, [p.filtro, modo, p.esYo]);

  const d = datos.value;
  const c = cabecera.value;
  const abrirDetalle = (estadistica: EntradaEstadistica, filtro: FiltroEditable, fila: string | null) =>
    (detalle.value = { estadistica, filtro, fila });
  const spot = spotDelFiltro(p.filtro);
  const indiceSpot = spot ? p.estadisticas.findIndex((e) => e.codigo === spot.codigo) : -1;
  const almacenDetalle = useMemo(() => {
    const d = detalle.value;
    if (!d) return null;
    const propia = d.propia
      ? { ...d.propia, oportunidad: normalizarFiltro(d.propia.oportunidad), hecho: normalizarFiltro(d.propia.hecho) }
      : null;
    return almacenDeDetalle(cacheDetalles, { codigo: d.estadistica.codigo, filtro: normalizarFiltro(d.filtro), fila: d.fila, propia, esYo: p.esYo });
  }, [detalle.value, p.esYo]);
  const rangoDeLaColumna = nombreRango(
    p.filtro,
    p.estadisticas,
    p.esYo ? traducir("matriz.quienYo") : traducir("matriz.quienJugador", { jugador: p.nombreSujeto }),
  );
  // One label function per grouping, so the report keeps its sorted rows and drawn cells across re-renders.
  const etiqueta = useMemo(() => (g: string | null) => etiquetaGrupo(p.agrupacion, g), [p.agrupacion]);
  const desglosar = (f: FiltroEditable) => p.ondesglose(f);
  const porFila = (grupo: string) => {
    const f = copiarFiltro(p.filtro);
    filtrarPorFila(f, p.agrupacion, grupo);
    return f;
  };

  if (error.value && !p.onerror) return <p class="error-panel" role="alert">{error.value}</p>;

  return (
    <>
      {c && <Cifras datos={c} estadisticas={p.estadisticas} completa={p.completa} />}
      {p.vista === "informe" && (
        <TablaInforme
          filas={d?.vista === "informe" && d.agrupacion === p.agrupacion ? d.filas : null}
          cargando={!(d?.vista === "informe" && d.agrupacion === p.agrupacion)}
          estadisticas={p.estadisticas}
          spot={spot && indiceSpot >= 0 ? { indice: indiceSpot, nombre: p.estadisticas[indiceSpot].nombre, estado: spot.estado } : null}
          columnas={p.columnas}
          oncolumnas={p.oncolumnas}
          propias={d?.vista === "informe" ? d.propias : []}
          valoresPropias={d?.vista === "informe" ? d.valoresPropias : undefined}
          enlaceFiltro={p.enlace}
          agrupacion={p.agrupacion}
          onagrupacion={p.onagrupacion}
          etiqueta={etiqueta}
          onelegir={(g) => desglosar(porFila(g))}
          onpropias={p.onpropias}
          onpropia={(j, grupo) => {
            const propia = d?.vista === "informe" ? d.propias[j] : undefined;
            if (!propia) return;
            const filtro = grupo === null ? p.filtro : porFila(grupo);
            const oportunidad = fusionarFiltro(filtro, propia.oportunidad);
            const hecho = fusionarFiltro(filtro, propia.hecho);
            if (!oportunidad || !hecho) return;
            detalle.value = {
              estadistica: { codigo: `#${propia.id}`, nombre: propia.nombre },
              filtro,
              fila: grupo === null ? null : etiquetaGrupo(p.agrupacion, grupo),
              propia: { ...descriptorPropia(propia, p.estadisticas), oportunidad, hecho },
            };
          }}
          onestadistica={(indice, grupo) =>
            abrirDetalle(p.estadisticas[indice], grupo === null ? p.filtro : porFila(grupo), grupo === null ? null : etiquetaGrupo(p.agrupacion, grupo))
          }
        />
      )}
      {p.vista === "perfil" && <PerfilJugador filtro={p.filtro} estadisticas={p.estadisticas} ondetalle={abrirDetalle} />}
      {p.vista === "spots" && (
        <TablaSpots
          total={c?.entera ?? null}
          fijado={fijadoTotal.value}
          estadisticas={p.estadisticas}
          manosBase={c?.manosBase ?? null}
          excluir={p.filtro.estadisticas.map((e) => e.codigo)}
          onelegir={(codigo) => desglosar(ponerEstadistica(p.filtro, codigo, "hecho"))}
          onbeneficio={(codigo, estado) => {
            desglosar(ponerEstadistica(p.filtro, codigo, estado));
            p.onvermanos();
          }}
          ondetalle={(estadistica) => abrirDetalle(estadistica, p.filtro, null)}
        />
      )}
      {p.vista === "matriz" && (
        <MatrizManos
          filas={d?.vista === "matriz" ? d.filas : null}
          estadisticas={p.estadisticas}
          seleccion={p.filtro.manos169}
          soloShowdown={!p.esYo}
          indiceBeneficio={indiceSpot}
          nombreRango={rangoDeLaColumna}
          onalternar={(mano) => {
            const f = copiarFiltro(p.filtro);
            f.manos169 = f.manos169.includes(mano) ? f.manos169.filter((m) => m !== mano) : [...f.manos169, mano];
            p.ondesglose(f);
          }}
        />
      )}
      {p.vista === "matriz" && p.onfueraSet && (
        <ConmutadorComparar
          filas={d?.vista === "matriz" ? d.filas : null}
          estadisticas={p.estadisticas}
          soloShowdown={!p.esYo}
          onfueraSet={p.onfueraSet}
        />
      )}
      {detalle.value && (
        <DetalleEstadistica
          estadistica={detalle.value.estadistica}
          estadisticas={p.estadisticas}
          filtro={detalle.value.filtro}
          fila={detalle.value.fila ?? undefined}
          propia={detalle.value.propia ?? null}
          esHeroe={p.esYo}
          guardado={almacenDetalle}
          nombreRango={rangoDeLaColumna}
          onfiltrar={(codigo, estado) => {
            const f = ponerEstadistica({ ...copiarFiltro((detalle.value as { filtro: FiltroEditable }).filtro), estadisticas: [] }, codigo, estado);
            detalle.value = null;
            desglosar(f);
          }}
          oncerrar={() => (detalle.value = null)}
        />
      )}
      {p.vista === "manos" && c?.total && huecoListaManos.Vista && (
        <huecoListaManos.Vista
          filtro={p.filtro}
          total={c.total.manos}
          sinVistaPrevia={p.sinVistaPrevia}
          onabrir={(handKey, sujeto) => void api.abrirVentanaMano("replayer", handKey, sujeto).catch((e: unknown) => console.error("replayer", e))}
          ondetalle={(handKey, sujeto) => void api.abrirVentanaMano("detalle", handKey, sujeto).catch((e: unknown) => console.error("detalle", e))}
        />
      )}
      {p.vista === "grafica" && <GraficaResultados puntos={d?.vista === "grafica" && d.eje === eje ? d.puntos : null} ajustes={ajustes} />}
    </>
  );
}

export function PaginaEstadisticas(p: PropsPaginaEstadisticas) {
  const { vista, agrupacion, paneles, columnas } = p.estado;
  const pestanas = useRef<HTMLDivElement>(null);
  const describir = (f: FiltroEditable) => textoFiltro(f, p.estadisticas);
  const enlace = useMemo(() => codificarEnlaceFiltro(p.filtro), [p.filtro]);
  const sujeto = tieneSujeto(p.filtro);
  const ultimo = paneles.value.length > 0 ? paneles.value[paneles.value.length - 1] : null;
  const hayTotal = useSignal(false);
  const [propiasAbierto, setPropiasAbierto] = useState(false);
  const [recarga, setRecarga] = useState(0);

  const elegirVista = (v: Vista, enfocar = false) => {
    vista.value = v;
    if (enfocar) pestanas.current?.querySelector<HTMLElement>(`[data-vista="${v}"]`)?.focus();
  };
  // The hands tab pressed from another view: the first page of each column's list is asked at once, the
  // current column's first.
  const adelantarManos = (v: Vista) => {
    if (v !== "manos" || vista.value === "manos") return;
    for (const filtro of [p.filtro, ...paneles.value]) huecoListaManos.adelantarPrimeraPagina(filtro);
  };
  const teclaPestana = (e: KeyboardEvent) => {
    const i = kVistas.indexOf(vista.value);
    const ir = { ArrowRight: i + 1, ArrowLeft: i - 1, Home: 0, End: kVistas.length - 1 }[e.key];
    if (ir === undefined) return;
    e.preventDefault();
    elegirVista(kVistas[(ir + kVistas.length) % kVistas.length], true);
  };

  return (
    <div class="pagina-estadisticas">
      <div class="barra-pagina">
        <div role="tablist" aria-label={traducir("pestanas.titulo")} ref={pestanas} onKeyDown={teclaPestana}>
          {kVistas.map((v) => (
            <button
              key={v}
              type="button"
              role="tab"
              data-vista={v}
              aria-selected={vista.value === v}
              tabIndex={vista.value === v ? 0 : -1}
              onPointerDown={() => adelantarManos(v)}
              onClick={() => {
                adelantarManos(v);
                elegirVista(v);
              }}
            >
              {traducir(`pestanas.${v}`)}
            </button>
          ))}
        </div>
        <button
          type="button"
          disabled={!sujeto}
          title={traducir("paneles.fijarAyuda", { max: kMaximoPaneles })}
          onClick={() => (paneles.value = fijarPanel(paneles.value, p.filtro))}
        >
          {traducir("paneles.fijar")}
          {paneles.value.length > 0 ? ` (${paneles.value.length}/${kMaximoPaneles})` : ""}
        </button>
        {paneles.value.length > 0 && (
          <button type="button" title={traducir("paneles.soltarTodosAyuda")} onClick={() => (paneles.value = [])}>
            {traducir("paneles.soltarTodos")}
          </button>
        )}
        {hayTotal.value && sujeto && p.filtro.grupo === null && (
          <BotonCuaderno filtro={p.filtro} catalogo={p.estadisticas} esYo={p.esYo} nombre={p.nombreSujeto} />
        )}
      </div>
      <div class="columnas-paneles">
        {paneles.value.map((filtro, i) => (
          <section key={i} class="panel-fijado" aria-label={describir(filtro)}>
            <header>
              <span class="descripcion">{describir(filtro)}</span>
              <button
                type="button"
                title={traducir("paneles.volverAyuda")}
                onClick={() => {
                  paneles.value = paneles.value.slice(0, i);
                  p.onfiltro(copiarFiltro(filtro));
                }}
              >
                {traducir("paneles.volver")}
              </button>
              <button
                type="button"
                aria-label={traducir("paneles.quitar")}
                title={traducir("paneles.quitar")}
                onClick={() => (paneles.value = paneles.value.filter((_, j) => j !== i))}
              >
                ×
              </button>
            </header>
            <ColumnaFiltro
              filtro={filtro}
              vista={vista.value}
              agrupacion={agrupacion.value}
              onagrupacion={(a) => (agrupacion.value = a)}
              estadisticas={p.estadisticas}
              maxPuntos={1000}
              columnas={columnas.value}
              ondesglose={(f) => {
                paneles.value = paneles.value.slice(0, i + 1);
                p.onfiltro(f);
              }}
              enlace={null}
              completa={false}
              esYo={p.esYo}
              nombreSujeto={p.nombreSujeto}
              onvermanos={() => elegirVista("manos")}
              sinVistaPrevia
            />
          </section>
        ))}
        <section class="columna-actual" aria-label={traducir("paneles.actual")}>
          {paneles.value.length > 0 && (
            <header>
              {traducir("paneles.actual")}: {describir(p.filtro)}
            </header>
          )}
          <ColumnaFiltro
            filtro={p.filtro}
            vista={vista.value}
            agrupacion={agrupacion.value}
            onagrupacion={(a) => (agrupacion.value = a)}
            estadisticas={p.estadisticas}
            maxPuntos={1500}
            onerror={p.onerror}
            fijado={ultimo}
            columnas={columnas.value}
            oncolumnas={(lista) => {
              columnas.value = lista;
              columnasInforme.guardar(lista);
            }}
            conPropias
            ontotal={(hay) => (hayTotal.value = hay)}
            onpropias={() => setPropiasAbierto(true)}
            recarga={recarga}
            ondesglose={p.onfiltro}
            onfueraSet={(condicion) => {
              p.onfiltro({ ...copiarFiltro(p.filtro), fueraSet: condicion });
              elegirVista("manos");
            }}
            onvermanos={() => elegirVista("manos")}
            enlace={enlace}
            completa
            esYo={p.esYo}
            nombreSujeto={p.nombreSujeto}
          />
        </section>
      </div>
      {propiasAbierto && (
        <DialogoPropias
          filtro={p.filtro}
          estadisticas={p.estadisticas}
          oncerrar={() => {
            setPropiasAbierto(false);
            setRecarga((n) => n + 1);
          }}
        />
      )}
    </div>
  );
}
