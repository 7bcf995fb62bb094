// The panel under the hand matrix that sets the player's preflop frequencies against one table of a range set
// of his account: the choices, the 13×13 verdicts, the match rate and leaks, and the four actions.
import "./comparar.css";

import { useSignal } from "@preact/signals";
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from "preact/hooks";

import { kManos169, kRangos } from "../comun/clases_mano";
import type { FueraSet } from "../filtros/filtro";
import { avisoCompartirNota } from "../intercambio/compartir";
import { fechaLocal, notaPlanEstudio } from "../intercambio/notas_cuaderno";
import { salidaNote } from "../intercambio/salida_note";
import { api } from "../nucleo/api";
import { formatoEntero, formatoNumero, traducir } from "../textos";
import {
  codigoPracticaFugas,
  type ComparacionMano,
  compararSet,
  contadoresPorMano,
  type FilaPorMano,
  kEstadisticasComparar,
  listasFueraSet,
} from "./comparar_set";
import { crearEstadoComparar, mensajeErrorSet } from "./estado_comparar";

export interface PropsPanelComparar {
  filas: readonly FilaPorMano[] | null;
  estadisticas: readonly { codigo: string; nombre: string }[];
  soloShowdown: boolean;
  onfueraSet?: (condicion: FueraSet) => void;
}

const kLimiteCodigoNota = 2400;
const kLadoMinimo = 320;
const kLadoMaximo = 640;
const kMargenInferior = 12;
const kEstadosLeyenda = ["de_mas", "de_menos", "bien", "pocas", "no_llega"] as const;

const pct = (v: number | null) => formatoNumero(v, 0);

function contenedorConScroll(el: HTMLElement): HTMLElement | null {
  for (let n = el.parentElement; n; n = n.parentElement) {
    const { overflowY } = getComputedStyle(n);
    if ((overflowY === "auto" || overflowY === "scroll") && n.scrollHeight > n.clientHeight) return n;
  }
  return null;
}

// The grid's side: the container's width or the height left down to the bottom of the scrolling container (or
// the window), within 320 and 640 px; measured again, once per frame at most, whenever a size around changes.
function useLadoRejilla() {
  const caja = useRef<HTMLDivElement>(null);
  const [lado, setLado] = useState(kLadoMinimo);
  useLayoutEffect(() => {
    const el = caja.current;
    if (!el) return;
    let marco = 0;
    const medir = () => {
      marco = 0;
      const r = el.getBoundingClientRect();
      const fondo = contenedorConScroll(el)?.getBoundingClientRect().bottom ?? window.innerHeight;
      const cabe = Math.min(el.clientWidth, fondo - r.top - kMargenInferior);
      setLado(Math.round(Math.min(kLadoMaximo, Math.max(kLadoMinimo, cabe))));
    };
    const pedir = () => {
      if (marco === 0) marco = requestAnimationFrame(medir);
    };
    const observador = new ResizeObserver(pedir);
    for (let n: Element | null = el; n; n = n.parentElement) {
      observador.observe(n);
      for (let h = n.previousElementSibling; h; h = h.previousElementSibling) observador.observe(h);
    }
    window.addEventListener("resize", pedir);
    pedir();
    return () => {
      observador.disconnect();
      window.removeEventListener("resize", pedir);
      if (marco !== 0) cancelAnimationFrame(marco);
    };
  }, []);
  return { caja, lado };
}

function tituloCelda(c: ComparacionMano): string {
  const partes = [c.mano, traducir(`comparar.estado.${c.estado}`)];
  if (c.estado !== "no_llega") {
    if (c.real !== null) partes.push(traducir("comparar.real", { real: pct(c.real), hechos: formatoEntero(c.hechos), n: formatoEntero(c.oportunidades) }));
    partes.push(traducir("comparar.enSet", { set: pct(c.set) }));
  }
  return partes.join(" · ");
}

const lineaFuga = (c: ComparacionMano) =>
  traducir(c.estado === "de_mas" ? "comparar.fugaDeMas" : "comparar.fugaDeMenos", {
    mano: c.mano,
    real: pct(c.real),
    set: pct(c.set),
    n: formatoEntero(c.oportunidades),
  });

export function PanelComparar(p: PropsPanelComparar) {
  const estado = useMemo(() => crearEstadoComparar(), []);
  const linea = useSignal("");
  const { caja, lado } = useLadoRejilla();
  useEffect(() => void estado.iniciar(), [estado]);

  const tabla = estado.tabla();
  const codigo = estado.estadistica.value;
  const nombreEstadistica = p.estadisticas.find((e) => e.codigo === codigo)?.nombre ?? codigo;
  const opciones = p.estadisticas.filter((e) => (kEstadisticasComparar as readonly string[]).includes(e.codigo));
  if (!opciones.some((e) => e.codigo === codigo)) opciones.unshift({ codigo, nombre: codigo });
  const comparacion = useMemo(
    () => (tabla ? compararSet(tabla, estado.elegidas.value, contadoresPorMano(p.filas ?? [], p.estadisticas, codigo)) : null),
    [tabla, estado.elegidas.value, p.filas, p.estadisticas, codigo],
  );
  const fuera = comparacion ? listasFueraSet(comparacion) : { hecho: [], noHecho: [] };
  const hayFugas = comparacion ? [...comparacion.manos.values()].some((c) => c.estado === "de_mas" || c.estado === "de_menos") : false;
  const setId = estado.setId.value;

  const practicar = async () => {
    if (!tabla || setId === null) return;
    try {
      await api.abrirPractica(setId, tabla.clave, null);
    } catch (e) {
      estado.error.value = mensajeErrorSet(e);
    }
  };

  const practicarFugas = async () => {
    if (!tabla || !comparacion || setId === null) return;
    try {
      const r = codigoPracticaFugas(comparacion, tabla, setId);
      if (!r) return;
      await api.abrirPractica(setId, tabla.clave, r.codigo);
      linea.value =
        r.recortadas > 0
          ? traducir("comparar.fugasRecortadas", { n: formatoEntero(r.manos), quitadas: formatoEntero(r.recortadas) })
          : traducir("comparar.fugasAbiertas", { n: formatoEntero(r.manos) });
    } catch (e) {
      estado.error.value = mensajeErrorSet(e);
    }
  };

  const planEstudio = async () => {
    if (!tabla || !comparacion || setId === null) return;
    linea.value = await avisoCompartirNota(async () => {
      const r = codigoPracticaFugas(comparacion, tabla, setId, kLimiteCodigoNota);
      // A link the back end cannot give is left out of the note.
      const enlace = (c: string | null) =>
        (api.enlacePractica(setId, tabla.clave, c) as Promise<unknown>).then(
          (v) => (typeof v === "string" ? v : null),
          () => null,
        );
      const [enlacePractica, enlaceFugas] = await Promise.all([enlace(null), r ? enlace(r.codigo) : null]);
      return notaPlanEstudio({
        t: traducir,
        fmt: { numero: (v, d) => formatoNumero(v ?? null, d), entero: formatoEntero },
        dia: fechaLocal(new Date()),
        tabla: tabla.titulo,
        estadistica: nombreEstadistica,
        coincidencia: comparacion.coincidencia,
        juzgadas: comparacion.juzgadas,
        fugas: comparacion.fugas.map(lineaFuga),
        enlacePractica,
        enlaceFugas,
      });
    }, salidaNote);
  };

  const sets = estado.sets.value;
  return (
    <section class="panel-comparar" aria-label={traducir("comparar.titulo")}>
      <h3>{traducir("comparar.titulo")}</h3>
      <p class="pista">{traducir("comparar.ayuda")}</p>
      {sets.length > 0 && (
        <div class="elecciones-comparar">
          <label>
            {traducir("comparar.set")}{" "}
            <select value={setId ?? ""} onChange={(e) => void estado.cargarSet(Number((e.currentTarget as HTMLSelectElement).value))}>
              {sets.map((s) => (
                <option key={s.id} value={s.id}>
                  {s.nombre}
                </option>
              ))}
            </select>
          </label>
          <label>
            {traducir("comparar.tabla")}{" "}
            <select
              value={estado.clave.value ?? ""}
              disabled={estado.tablas.value.length === 0}
              onChange={(e) => estado.elegirTabla((e.currentTarget as HTMLSelectElement).value)}
            >
              {estado.tablas.value.map((t) => (
                <option key={t.clave} value={t.clave}>
                  {t.titulo}
                </option>
              ))}
            </select>
          </label>
          <label>
            {traducir("comparar.estadistica")}{" "}
            <select value={codigo} onChange={(e) => estado.elegirEstadistica((e.currentTarget as HTMLSelectElement).value)}>
              {opciones.map((e) => (
                <option key={e.codigo} value={e.codigo}>
                  {e.nombre}
                </option>
              ))}
            </select>
          </label>
        </div>
      )}
      {sets.length > 0 && tabla && (
        <fieldset class="leyendas-comparar">
          <legend>{traducir("comparar.cuentaComo", { estadistica: nombreEstadistica })}</legend>
          {tabla.leyendas.map((l) => (
            <label key={l.id}>
              <input type="checkbox" checked={estado.elegidas.value.has(l.id)} onChange={() => estado.alternarLeyenda(l.id)} />
              <span class="muestra" style={{ background: l.color }} /> {l.label}
            </label>
          ))}
        </fieldset>
      )}
      {estado.cargando.value && <p class="vacio">{traducir("informe.cargando")}</p>}
      {estado.copia.value && <p class="pista">{traducir("comparar.copia")}</p>}
      {estado.error.value && (
        <p class="error-panel" role="alert">
          {estado.error.value}
        </p>
      )}
      {p.soloShowdown && <p class="pista">{traducir("comparar.soloShowdown")}</p>}
      <div class="cuerpo-comparar">
        <div class="caja-rejilla-comparar" ref={caja}>
          {tabla && comparacion && (
            <div
              role="grid"
              aria-label={traducir("comparar.matriz", { tabla: tabla.titulo })}
              class="rejilla-comparar"
              style={{ width: `${lado}px`, height: `${lado}px` }}
            >
              {kRangos.map((_, i) => (
                <div role="row" key={i} class="fila-comparar">
                  {kManos169.slice(i * 13, i * 13 + 13).map((mano) => {
                    const c = comparacion.manos.get(mano) as ComparacionMano;
                    const titulo = tituloCelda(c);
                    return (
                      <div role="gridcell" key={mano} title={titulo} aria-label={titulo} class={`celda-comparar estado-${c.estado}`}>
                        <span class="codigo">{mano}</span>
                        {c.estado !== "no_llega" && c.real !== null && (
                          <span class="valor">
                            {pct(c.real)}/{pct(c.set)}
                          </span>
                        )}
                      </div>
                    );
                  })}
                </div>
              ))}
            </div>
          )}
        </div>
        {tabla && comparacion && (
          <div class="resumen-comparar">
            <dl>
              <div>
                <dt>{traducir("comparar.coincidencia")}</dt>
                <dd>{comparacion.coincidencia === null ? "–" : `${pct(comparacion.coincidencia)} %`}</dd>
              </div>
              <div>
                <dt>{traducir("comparar.juzgadas")}</dt>
                <dd>{formatoEntero(comparacion.juzgadas)}</dd>
              </div>
            </dl>
            <div class="clave-colores" aria-label={traducir("comparar.colores")}>
              <h4>{traducir("comparar.colores")}</h4>
              {kEstadosLeyenda.map((e) => (
                <span key={e}>
                  <span class={`muestra estado-${e}`} /> {traducir(`comparar.estado.${e}`)}
                </span>
              ))}
              <p class="pista">{traducir("comparar.cifras")}</p>
            </div>
            <h4>{traducir("comparar.fugas")}</h4>
            {comparacion.fugas.length === 0 ? (
              <p>{traducir("comparar.sinFugas")}</p>
            ) : (
              <ol class="fugas-comparar">
                {comparacion.fugas.map((c, i) => (
                  <li key={c.mano}>
                    <span class={`numero-${c.estado}`}>{i + 1}.</span> {lineaFuga(c)}
                  </li>
                ))}
              </ol>
            )}
          </div>
        )}
      </div>
      {tabla && comparacion && (
        <div class="acciones-comparar">
          {p.onfueraSet && (
            <button
              type="button"
              title={traducir("comparar.fueraSetAyuda")}
              disabled={fuera.hecho.length === 0 && fuera.noHecho.length === 0}
              onClick={() =>
                p.onfueraSet?.({ codigo, nombre: `${tabla.titulo} (${nombreEstadistica})`, hecho: fuera.hecho, noHecho: fuera.noHecho })
              }
            >
              {traducir("comparar.fueraSet")}
            </button>
          )}
          <button type="button" class="principal" onClick={() => void practicar()}>
            {traducir("comparar.practicar")}
          </button>
          <button type="button" title={traducir("comparar.practicarFugasAyuda")} disabled={!hayFugas} onClick={() => void practicarFugas()}>
            {traducir("comparar.practicarFugas")}
          </button>
          <button type="button" title={traducir("comparar.planNoteAyuda")} onClick={() => void planEstudio()}>
            {traducir("comparar.planNote")}
          </button>
          <p class="pista">{traducir("comparar.practicarAyuda")}</p>
          {linea.value && <p role="status">{linea.value}</p>}
        </div>
      )}
    </section>
  );
}

// The button under the hand matrix that shows or hides the panel; each opening starts the panel afresh.
export function ConmutadorComparar(p: PropsPanelComparar) {
  const abierto = useSignal(false);
  return (
    <>
      <button type="button" class="conmutador-comparar" aria-expanded={abierto.value} onClick={() => (abierto.value = !abierto.value)}>
        {traducir(abierto.value ? "comparar.ocultar" : "comparar.abrir")}
      </button>
      {abierto.value && <PanelComparar {...p} />}
    </>
  );
}
