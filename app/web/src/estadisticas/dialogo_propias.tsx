// The custom statistics dialog: the saved list with its visibility boxes, and the editor of a copy of one
// statistic (spot builder or two filters, or a formula) with its live preview under the page's filter.
import { useEffect, useMemo, useRef, useState } from "preact/hooks";

import { BotonBorrar } from "../comun/boton_borrar";
import { Icono } from "../comun/icono";
import { consultas } from "../filtros/consultas";
import type { FiltroEditable } from "../filtros/filtro";
import { Dialogo } from "../filtros/dialogo";
import { filtrosGuardados } from "../filtros/guardados";
import { textoFiltro } from "../filtros/textos_filtro";
import { api } from "../nucleo/api";
import { formatoEntero, formatoNumero, idiomaActual, traducir } from "../textos";
import { ConstructorSpot } from "./constructor_spot";
import {
  alternarPosicionComun,
  buscarPropias,
  cambiarSpot,
  duplicado,
  kListaSinBusqueda,
  kMaximoDescripcion,
  kMaximoNombre,
  nombreDeSpot,
  nuevaEdicion,
  parteDe,
  posicionesComunes,
  puedeGuardar,
  todasLasManos,
} from "./edicion_propia";
import { EditorFormula, type EstadoFormula } from "./editor_formula";
import {
  evaluarFormula,
  type FormulaAnalizada,
  formulaGuardable,
  formulaVisible,
  mostrarValor,
  posicionVisible,
  variablesDeFilaInforme,
} from "./formulas";
import { type EntradaEstadistica, type FilaInforme, filaTotal } from "./informe";
import { kPosicionesPerfil } from "./perfil";
import {
  alternarVisible,
  borrarPropia,
  contadoresPropias,
  type EstadisticaPropia,
  guardarPropia,
  kMaximoPropias,
  listaPropias,
  propiasDeResumen,
  usosPropias,
} from "./propias";
import { tieneSujeto } from "./pagina";

export interface PropsDialogoPropias {
  filtro: FiltroEditable;
  estadisticas: readonly EntradaEstadistica[];
  abrirId?: string | null;
  nuevaTipo?: "filtros" | "formula" | null;
  resumen?: string | null;
  onguardada?: (id: string) => void;
  oncerrar: () => void;
}

const kEsperaAnalisis = 200;
const kEsperaPrevia = 300;

interface Previa {
  valor: string;
  detalle: string;
}

export function DialogoPropias(p: PropsDialogoPropias) {
  const resumen = p.resumen ?? null;
  const todas = listaPropias.value;
  const listadas = useMemo(() => propiasDeResumen(resumen), [todas, resumen]);
  const referibles = useMemo(() => listadas.filter((x) => x.tipo === "filtros"), [listadas]);
  const bloqueos = useMemo(() => usosPropias.enHuds(todas), [todas]);

  const [editada, setEditada] = useState<EstadisticaPropia>(() => nuevaEdicion("filtros", p.filtro, resumen));
  const [seleccion, setSeleccion] = useState<string | null>(null);
  const [mensaje, setMensaje] = useState("");
  const [busqueda, setBusqueda] = useState("");
  const [automatico, setAutomatico] = useState(() => nombreDeSpot(editada));
  const [textoFormula, setTextoFormula] = useState("");
  const [analisis, setAnalisis] = useState<{ texto: string; resultado: FormulaAnalizada } | null>(null);
  const [totalPrevia, setTotalPrevia] = useState<FilaInforme | null>(null);
  const [previa, setPrevia] = useState<Previa | null>(null);
  const nombreRef = useRef<HTMLInputElement>(null);

  const seleccionar = (propia: EstadisticaPropia) => {
    const conSpot = propia.spot ? cambiarSpot({ ...structuredClone(propia) }, "").propia : structuredClone(propia);
    // The stored name stays; the spot's label is only the automatic name.
    setEditada({ ...conSpot, nombre: propia.nombre });
    setSeleccion(propia.id);
    setAutomatico(nombreDeSpot(conSpot));
    setTextoFormula(propia.tipo === "formula" ? formulaVisible(propia.formula, referibles) : "");
    setMensaje("");
  };
  const empezarNueva = (tipo: "filtros" | "formula") => {
    const nueva = nuevaEdicion(tipo, p.filtro, resumen);
    setEditada(nueva);
    setSeleccion(null);
    setAutomatico(nombreDeSpot(nueva));
    setTextoFormula("");
    setMensaje("");
    nombreRef.current?.focus();
  };

  useEffect(() => {
    const abrir = p.abrirId ? listadas.find((x) => x.id === p.abrirId) : undefined;
    if (abrir) seleccionar(abrir);
    else if (p.nuevaTipo) empezarNueva(p.nuevaTipo);
    else if (listadas.length > 0) seleccionar(listadas[0]);
    nombreRef.current?.focus();
  }, []);

  const bloqueada = seleccion !== null ? bloqueos.get(seleccion) : undefined;
  const existe = seleccion !== null && todas.some((x) => x.id === seleccion);
  const esFormula = editada.tipo === "formula";

  // The formula as stored: names in brackets become ids; an unknown name stops here, with no request.
  const guardable = useMemo(() => formulaGuardable(textoFormula, referibles), [textoFormula, referibles]);
  const almacenada = guardable.formula.trim();
  useEffect(() => {
    if (!esFormula || guardable.falta !== null || almacenada === "") return;
    let vigente = true;
    const t = setTimeout(() => {
      api.analizarFormulas([almacenada]).then(
        (r) => {
          if (vigente && Array.isArray(r) && r.length === 1) setAnalisis({ texto: almacenada, resultado: r[0] as FormulaAnalizada });
        },
        () => vigente && setAnalisis(null),
      );
    }, kEsperaAnalisis);
    return () => {
      vigente = false;
      clearTimeout(t);
    };
  }, [esFormula, almacenada, guardable.falta]);
  const analisisActual = analisis && analisis.texto === almacenada && guardable.falta === null ? analisis.resultado : null;
  const estadoFormula: EstadoFormula = {
    desconocida: guardable.falta,
    error: almacenada === "" ? null : (analisisActual?.error ?? null),
    posicion:
      analisisActual?.error?.posicion !== null && analisisActual?.error?.posicion !== undefined
        ? posicionVisible(almacenada, analisisActual.error.posicion, referibles)
        : null,
    valida: analisisActual !== null && analisisActual.error === null,
  };

  // The preview's total row follows the page filter.
  const conSujeto = tieneSujeto(p.filtro);
  useEffect(() => {
    setTotalPrevia(null);
    if (!conSujeto) return;
    let vigente = true;
    (consultas.informe(p.filtro, "total") as Promise<FilaInforme[]>).then(
      (filas) => vigente && setTotalPrevia(filaTotal(filas)),
      () => undefined,
    );
    return () => {
      vigente = false;
    };
  }, [p.filtro, conSujeto]);

  const codigos = useMemo(() => p.estadisticas.map((e) => e.codigo), [p.estadisticas]);
  useEffect(() => {
    setPrevia(null);
    if (!conSujeto) return;
    let vigente = true;
    const t = setTimeout(async () => {
      try {
        if (!esFormula) {
          const filas = (await consultas.informePropias(p.filtro, "total", [{ oportunidad: editada.oportunidad, hecho: editada.hecho }])) as {
            contadores: [number, number][];
          }[];
          const [h, o] = filas.at(-1)?.contadores[0] ?? [0, 0];
          if (!vigente) return;
          setPrevia({
            valor: `${o > 0 ? formatoNumero((100 * h) / o, 1) : "–"} %`,
            detalle: traducir("propias.vistaDetalle", { hechos: formatoEntero(h), oportunidades: formatoEntero(o) }),
          });
          return;
        }
        if (!analisisActual || analisisActual.error || !totalPrevia) return;
        const usadas = referibles.filter((x) => analisisActual.propias.includes(x.id));
        const entradas = usadas.length > 0 ? await contadoresPropias(p.filtro, "total", usadas) : new Map();
        const entrada = entradas.get(null);
        const valor = evaluarFormula(
          analisisActual.programa,
          variablesDeFilaInforme(totalPrevia, codigos, { propias: entrada?.contadores, torneos: entrada?.torneos ?? null }),
        );
        if (!vigente) return;
        setPrevia({
          valor: mostrarValor(valor, editada.formato, editada.decimales, idiomaActual()),
          detalle: valor === null ? traducir("formula.sinValor") : "",
        });
      } catch {
        if (vigente) setPrevia(null);
      }
    }, kEsperaPrevia);
    return () => {
      vigente = false;
      clearTimeout(t);
    };
  }, [conSujeto, esFormula, editada.oportunidad, editada.hecho, analisisActual, editada.formato, editada.decimales, totalPrevia]);

  const cambiar = (cambio: Partial<EstadisticaPropia>) => setEditada((e) => ({ ...e, ...cambio }));
  const cambiarElSpot = (spot: EstadisticaPropia["spot"]) => {
    const r = cambiarSpot({ ...editada, spot }, automatico);
    setEditada(r.propia);
    setAutomatico(r.automatico);
  };

  const guardar = () => {
    const registro = {
      ...editada,
      nombre: editada.nombre.trim(),
      formula: esFormula ? almacenada : "",
    };
    if (guardarPropia(registro)) {
      setSeleccion(registro.id);
      setEditada(registro);
      setMensaje(traducir("propias.guardada"));
      p.onguardada?.(registro.id);
    } else setMensaje(traducir("propias.noGuardada"));
  };
  const duplicar = () => {
    const copia = duplicado({ ...editada, formula: esFormula ? almacenada : "" }, traducir("propias.copiaDe", { nombre: editada.nombre.trim() }));
    if (guardarPropia(copia)) {
      seleccionar(copia);
      setMensaje(traducir("propias.duplicada"));
      p.onguardada?.(copia.id);
    } else setMensaje(traducir("propias.noGuardada"));
  };
  const borrar = () => {
    if (seleccion === null) return;
    borrarPropia(seleccion, bloqueos);
    const restantes = propiasDeResumen(resumen);
    if (restantes.length > 0) seleccionar(restantes[0]);
    else empezarNueva("filtros");
  };

  const llena = todas.length >= kMaximoPropias;
  const mostradas = buscarPropias(listadas, busqueda);
  const guardados = filtrosGuardados.senal().value;
  const comunes = esFormula ? null : posicionesComunes(editada);
  const habilitado = bloqueada === undefined;

  const parte = (clave: "oportunidad" | "hecho") => (
    <section class="parte-propia" aria-label={traducir(`propias.${clave}`)}>
      <h4>{traducir(`propias.${clave}`)}</h4>
      <p class="descripcion-filtro">{textoFiltro(editada[clave], p.estadisticas)}</p>
      <div class="botones">
        <button type="button" title={traducir("propias.usarActualAyuda")} onClick={() => cambiar({ [clave]: parteDe(p.filtro) })}>
          {traducir("propias.usarActual")}
        </button>
        <select
          aria-label={traducir("propias.usarGuardado")}
          disabled={guardados.length === 0}
          value=""
          onChange={(e) => {
            const elegido = guardados.find((g) => g.nombre === (e.currentTarget as HTMLSelectElement).value);
            if (elegido) cambiar({ [clave]: parteDe(elegido.filtro) });
            (e.currentTarget as HTMLSelectElement).value = "";
          }}
        >
          <option value="">{traducir("propias.usarGuardado")}</option>
          {guardados.map((g) => (
            <option key={g.nombre} value={g.nombre}>
              {g.nombre}
            </option>
          ))}
        </select>
        <button type="button" onClick={() => cambiar({ [clave]: todasLasManos(p.filtro) })}>
          {traducir("propias.todasLasManos")}
        </button>
      </div>
    </section>
  );

  return (
    <Dialogo titulo={traducir("propias.titulo")} oncerrar={p.oncerrar} clase="dialogo-propias">
      <p class="pista">{traducir("propias.ayuda")}</p>
      <div class="cuerpo-propias">
        <section class="lista-propias" aria-label={traducir("propias.guardadas")}>
          <h3>{traducir("propias.guardadas")}</h3>
          {listadas.length > kListaSinBusqueda && (
            <input
              type="search"
              aria-label={traducir("propias.buscar")}
              placeholder={traducir("propias.buscar")}
              value={busqueda}
              onInput={(e) => setBusqueda((e.currentTarget as HTMLInputElement).value)}
            />
          )}
          {listadas.length === 0 ? (
            <p class="vacio">{traducir("propias.ninguna")}</p>
          ) : mostradas.length === 0 ? (
            <p class="vacio">{traducir("propias.sinResultados")}</p>
          ) : (
            <ul>
              {mostradas.map((x) => {
                const hud = bloqueos.get(x.id);
                return (
                  <li key={x.id} class={x.id === seleccion ? "elegida" : undefined}>
                    <input
                      type="checkbox"
                      checked={x.visible}
                      aria-label={traducir("propias.verEnInforme", { nombre: x.nombre })}
                      title={traducir("propias.verEnInformeAyuda")}
                      onChange={() => alternarVisible(x.id)}
                    />
                    <button type="button" class="enlace" aria-current={x.id === seleccion ? "true" : undefined} onClick={() => seleccionar(x)}>
                      <span class="marca-tipo" aria-hidden="true">
                        <Icono nombre={x.tipo === "formula" ? "formula" : "tabla"} />
                      </span>{" "}
                      {hud !== undefined && (
                        <span title={traducir("propias.deHud", { hud })}>
                          <Icono nombre="candado" />{" "}
                        </span>
                      )}
                      {x.nombre}
                    </button>
                  </li>
                );
              })}
            </ul>
          )}
          <div class="botones">
            <button type="button" disabled={llena} title={traducir("propias.tipoFiltrosAyuda")} onClick={() => empezarNueva("filtros")}>
              {traducir("propias.nuevaFiltros")}
            </button>
            <button type="button" disabled={llena} title={traducir("propias.tipoFormulaAyuda")} onClick={() => empezarNueva("formula")}>
              {traducir("propias.nuevaFormula")}
            </button>
          </div>
        </section>
        <section class="editor-propia" aria-label={editada.nombre || traducir("propias.titulo")}>
          {bloqueada !== undefined && (
            <p class="aviso">
              <Icono nombre="candado" /> {traducir("propias.deHudAyuda", { hud: bloqueada })}
            </p>
          )}
          <fieldset disabled={!habilitado}>
            <p class="tipo-propia">
              <span aria-hidden="true">
                <Icono nombre={esFormula ? "formula" : "tabla"} />
              </span>{" "}
              {traducir(esFormula ? "propias.tipoFormula" : "propias.tipoFiltros")}{" "}
              <span class="pista">{traducir(esFormula ? "propias.tipoFormulaAyuda" : "propias.tipoFiltrosAyuda")}</span>
            </p>
            {!esFormula && editada.spot && (
              <>
                <ConstructorSpot spot={editada.spot} onspot={cambiarElSpot} desactivado={!habilitado} />
                <h4>
                  <span class="paso-numero">3</span> {traducir("propias.spot.nombre")}
                </h4>
              </>
            )}
            <label>
              {traducir("propias.nombre")}{" "}
              <input
                ref={nombreRef}
                value={editada.nombre}
                data-maximo={kMaximoNombre}
                placeholder={traducir(esFormula ? "propias.nombreEjemploFormula" : "propias.nombreEjemplo")}
                onInput={(e) => cambiar({ nombre: (e.currentTarget as HTMLInputElement).value })}
              />
            </label>
            <label>
              {traducir("propias.descripcion")}{" "}
              <input
                value={editada.descripcion}
                data-maximo={kMaximoDescripcion}
                onInput={(e) => cambiar({ descripcion: (e.currentTarget as HTMLInputElement).value })}
              />
            </label>
            {!esFormula && editada.spot && (
              <button type="button" class="enlace" title={traducir("propias.spot.avanzadoAyuda")} onClick={() => cambiar({ spot: null })}>
                {traducir("propias.spot.avanzado")}
              </button>
            )}
            {!esFormula && !editada.spot && (
              <>
                <button
                  type="button"
                  class="enlace"
                  title={traducir("propias.spot.pasoAPasoAyuda")}
                  onClick={() => cambiarElSpot(nuevaEdicion("filtros", p.filtro).spot)}
                >
                  {traducir("propias.spot.pasoAPaso")}
                </button>
                <div role="group" aria-label={traducir("propias.posicionJugador")} class="botones">
                  <span>{traducir("propias.posicionJugador")}</span>
                  {kPosicionesPerfil.map((pos) => (
                    <button
                      key={pos}
                      type="button"
                      disabled={comunes === null}
                      aria-pressed={comunes?.includes(pos) ?? false}
                      onClick={() => setEditada(alternarPosicionComun(editada, pos))}
                    >
                      {pos}
                    </button>
                  ))}
                  <span class="pista">{traducir(comunes === null ? "propias.posicionDistinta" : "propias.posicionAyuda")}</span>
                </div>
                {parte("oportunidad")}
                {parte("hecho")}
                <p class="pista">{traducir("propias.nota")}</p>
              </>
            )}
            {esFormula && (
              <EditorFormula
                texto={textoFormula}
                ontexto={setTextoFormula}
                formato={editada.formato}
                decimales={editada.decimales}
                onformato={(formato, decimales) => cambiar({ formato, decimales })}
                onejemplo={(ej) => {
                  setTextoFormula(ej.formula);
                  setEditada((e) => ({
                    ...e,
                    formato: ej.formato,
                    decimales: ej.decimales,
                    nombre: e.nombre.trim() === "" ? traducir(`formula.ejemplo.${ej.clave}`).slice(0, kMaximoNombre) : e.nombre,
                  }));
                }}
                estado={estadoFormula}
                propias={referibles.filter((x) => x.id !== editada.id)}
                estadisticas={p.estadisticas}
                desactivado={!habilitado}
              />
            )}
          </fieldset>
          <p class="vista-previa" aria-label={traducir("propias.vistaPrevia")}>
            {traducir("propias.vistaPrevia")}{" "}
            {conSujeto ? (
              <>
                <strong data-previa>{previa?.valor ?? "–"}</strong> {previa?.detalle && <span class="pista">{previa.detalle}</span>}
              </>
            ) : (
              <span class="pista">{traducir("propias.vistaSinJugador")}</span>
            )}
          </p>
        </section>
      </div>
      <footer class="botones">
        <button
          type="button"
          disabled={!puedeGuardar({ propia: editada, existe, total: todas.length, bloqueada: bloqueada !== undefined, analisis: analisisActual, desconocida: guardable.falta })}
          onClick={guardar}
        >
          {traducir("propias.guardar")}
        </button>
        {existe && (
          <button type="button" disabled={llena} title={traducir("propias.duplicarAyuda")} onClick={duplicar}>
            {traducir("propias.duplicar")}
          </button>
        )}
        {existe && bloqueada === undefined && <BotonBorrar texto={traducir("propias.borrar")} onborrar={borrar} />}
        {existe && bloqueada !== undefined && (
          <button type="button" disabled>
            {traducir("propias.borrar")}
          </button>
        )}
        <span class="estado" role="status">
          {mensaje}
        </span>
        <button type="button" onClick={p.oncerrar}>
          {traducir("comun.cerrar")}
        </button>
      </footer>
    </Dialogo>
  );
}
