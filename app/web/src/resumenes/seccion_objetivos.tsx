// The "Objetivos" section: the goals grouped by period, each card with its progress, pace, state and past
// periods; refreshed every minute and whenever the goals, the session gap or the hands in the base change.
import "./objetivos.css";

import { useSignal } from "@preact/signals";
import { useEffect } from "preact/hooks";

import { preferencias } from "../ajustes";
import { BotonBorrar } from "../comun/boton_borrar";
import { Icono } from "../comun/icono";
import type { EntradaCatalogo } from "../filtros/datos_base";
import type { PropsSeccion } from "../filtros/marco";
import { textoFiltro } from "../filtros/textos_filtro";
import { formatoEntero, traducir } from "../textos";
import { kSinValor } from "../textos/formatos";
import { EditorObjetivo } from "./editor_objetivo";
import { crearEstadoObjetivos, type EstadoObjetivos } from "./estado_objetivos";
import { esRazon, kMaximoObjetivos, kPeriodos, nuevoObjetivo, type Objetivo, progresoObjetivo } from "./objetivos";
import { etiquetaPeriodo, lineaEstado, textoValor, tituloObjetivo } from "./textos_objetivo";

let estado: EstadoObjetivos | null = null;
const kRefresco = 60_000;

interface PropsTarjeta {
  e: EstadoObjetivos;
  o: Objetivo;
  indice: number;
  total: number;
  ahora: Date;
  catalogo: readonly EntradaCatalogo[];
}

function Tarjeta({ e, o, indice, total, ahora, catalogo }: PropsTarjeta) {
  const titulo = tituloObjetivo(o, catalogo);
  const r = e.resultados.value.get(o.id);
  const p = r ? progresoObjetivo(o, r.periodos, r.valores, ahora) : null;
  const razon = esRazon(o.metrica);
  const signo = o.comparacion === "max" ? "≤" : razon ? "≥" : "/";
  const unidad = traducir(`objetivos.unidad.${o.metrica}`);
  return (
    <article class={`objetivo${p?.hecho ? " hecho" : ""}`} aria-label={titulo}>
      <header>
        <h4>{titulo}</h4>
        {o.tipoJuego !== "todos" && <span class="ficha">{traducir(`objetivos.tipo.${o.tipoJuego}`)}</span>}
        {o.avanzado && o.condiciones && (
          <span class="ficha" title={textoFiltro(o.condiciones, catalogo)}>
            {o.condicionesNombre || traducir("objetivos.conCondiciones")}
          </span>
        )}
        <span class="acciones-objetivo">
          <button type="button" aria-label={traducir("objetivos.subir")} disabled={indice === 0} onClick={() => e.mover(o.id, -1)}>
            ↑
          </button>
          <button type="button" aria-label={traducir("objetivos.bajar")} disabled={indice === total - 1} onClick={() => e.mover(o.id, 1)}>
            ↓
          </button>
          <button type="button" aria-label={traducir("objetivos.editar")} onClick={() => (e.editando.value = { objetivo: o, nuevo: false })}>
            <Icono nombre="lapiz" />
          </button>
          <BotonBorrar
            texto="×"
            titulo={traducir("objetivos.borrar")}
            etiqueta={traducir("objetivos.borrar")}
            etiquetaArmado={traducir("objetivos.borrarSeguro", { nombre: titulo })}
            onborrar={() => e.borrar(o.id)}
          />
        </span>
      </header>
      {!r ? (
        <p class="cifras-objetivo">
          {o.metrica === "estadistica" && !catalogo.some((c) => c.codigo === o.estadistica) ? kSinValor : traducir("informes.cargando")}
        </p>
      ) : (
        p && (
          <>
            <p class="cifras-objetivo">
              <strong>{textoValor(o.metrica, p.valor)}</strong> {signo} {textoValor(o.metrica, o.meta)} {unidad}
              {!razon && ` · ${formatoEntero(Math.round(100 * p.fraccion))} %`}
            </p>
            <div
              class={`barra-objetivo${o.comparacion === "max" && p.valor > o.meta ? " pasada" : ""}`}
              role="progressbar"
              aria-label={traducir("objetivos.progreso", { nombre: titulo })}
              aria-valuemin={0}
              aria-valuemax={100}
              aria-valuenow={Math.round(Math.min(100, 100 * p.fraccion))}
            >
              <div class="relleno" style={{ width: `${Math.min(100, 100 * p.fraccion)}%` }} />
              {!p.hecho && !razon && p.empezado && !p.terminado && (
                <div class="ritmo" style={{ left: `${100 * p.transcurrido}%` }} title={traducir("objetivos.ritmoAyuda")} />
              )}
            </div>
            <p class="estado-objetivo">
              {lineaEstado(o, p).map((parte, i) => (
                <span key={i} class={parte.clase}>
                  {i > 0 ? " · " : ""}
                  {parte.texto}
                </span>
              ))}
            </p>
            {p.historial.length > 0 && (
              <div class="historial-objetivo" aria-label={traducir("objetivos.historial")}>
                <div class="columnas-historial">
                  {p.historial.map((h) => (
                    <span
                      key={h.periodo.desde}
                      class={`columna-historial${h.cumplido ? " cumplido" : ""}`}
                      style={{ height: `${Math.round(100 * h.altura)}%` }}
                      title={`${etiquetaPeriodo(o.periodo, h.periodo)}: ${textoValor(o.metrica, h.valor)} / ${textoValor(o.metrica, o.meta)}`}
                    />
                  ))}
                </div>
                <span class="pista">
                  {p.racha > 1 && `${traducir("objetivos.racha", { n: formatoEntero(p.racha) })} · `}
                  {traducir("objetivos.cumplidosAntes", { n: formatoEntero(p.cumplidosAntes), total: formatoEntero(p.historial.length) })}
                </span>
              </div>
            )}
          </>
        )
      )}
    </article>
  );
}

export function SeccionObjetivos({ principal }: PropsSeccion) {
  estado ??= crearEstadoObjetivos();
  const e = estado;
  const ahora = useSignal(new Date());
  const catalogo = principal.catalogo.value;
  const objetivos = e.objetivos.value;
  const hueco = preferencias.huecoSesionMin.value;
  const manos = principal.base.value.manos;
  const codigos = catalogo.map((c) => c.codigo).join(",");

  useEffect(() => {
    const reloj = setInterval(() => (ahora.value = new Date()), kRefresco);
    const dejar = e.seguir();
    return () => {
      clearInterval(reloj);
      dejar();
    };
  }, []);
  useEffect(() => {
    void e.refrescar(ahora.value, hueco, new Set(catalogo.map((c) => c.codigo)));
  }, [objetivos, ahora.value, hueco, manos, codigos]);

  const nuevo = () => (e.editando.value = { objetivo: nuevoObjetivo(), nuevo: true });
  const lleno = objetivos.length >= kMaximoObjetivos;
  const edicion = e.editando.value;
  return (
    <div class="seccion-objetivos">
      <header class="cabecera-objetivos">
        <div>
          <h2>{traducir("objetivos.titulo")}</h2>
          <p class="pista">{traducir("objetivos.subtitulo")}</p>
        </div>
        <button type="button" disabled={lleno} onClick={nuevo}>
          {traducir("objetivos.nuevo")}
        </button>
      </header>
      {e.error.value && (
        <p class="error-panel" role="alert">
          {e.error.value}
        </p>
      )}
      {objetivos.length === 0 ? (
        <div class="vacio">
          <p>{traducir("objetivos.vacio")}</p>
          <p>{traducir("objetivos.vacioEjemplos")}</p>
          <button type="button" onClick={nuevo}>
            {traducir("objetivos.nuevo")}
          </button>
        </div>
      ) : (
        <>
          {kPeriodos.map((periodo) => {
            const grupo = objetivos.filter((o) => o.periodo === periodo);
            if (grupo.length === 0) return null;
            return (
              <section key={periodo} aria-label={traducir(`objetivos.grupo.${periodo}`)}>
                <h3>{traducir(`objetivos.grupo.${periodo}`)}</h3>
                <div class="tarjetas-objetivos">
                  {grupo.map((o) => (
                    <Tarjeta
                      key={o.id}
                      e={e}
                      o={o}
                      indice={objetivos.indexOf(o)}
                      total={objetivos.length}
                      ahora={ahora.value}
                      catalogo={catalogo}
                    />
                  ))}
                </div>
              </section>
            );
          })}
          <p class="pista">{traducir("objetivos.nota")}</p>
        </>
      )}
      {edicion && (
        <EditorObjetivo
          inicial={edicion.objetivo}
          nuevo={edicion.nuevo}
          catalogo={catalogo}
          onguardar={(o) => e.guardar(o)}
          oncerrar={() => (e.editando.value = null)}
        />
      )}
    </div>
  );
}
