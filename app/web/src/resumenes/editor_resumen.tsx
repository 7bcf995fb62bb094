// The summaries section in edit mode: the page list, the toolbar over the selection, the sheet with live values,
// the keys, and the forms of the cell, measures, page, tabs and summary. Every change is saved at once.
import type { ComponentChildren } from "preact";
import { useEffect, useLayoutEffect, useRef, useState } from "preact/hooks";

import { BotonBorrar } from "../comun/boton_borrar";
import { Icono, type NombreIcono } from "../comun/icono";
import { DialogoPropias } from "../estadisticas/dialogo_propias";
import type { EntradaEstadistica } from "../estadisticas/informe";
import { type EstadisticaPropia, propiasDeResumen } from "../estadisticas/propias";
import type { FiltroEditable } from "../filtros/filtro";
import { traducir } from "../textos";
import type { DatosPagina } from "./datos";
import {
  acotarSeleccion,
  anadirPagina,
  anadirVista,
  aplicarCambio,
  aplicarCambioCeldas,
  aplicarCambioPagina,
  bloqueCopiado,
  borrarPagina,
  borrarVista,
  cambiarTipo,
  celdaActual,
  columnasPagina,
  contornear,
  copiarDeBarra,
  copiarSeleccion,
  deshacer,
  elegirCelda,
  elegirEstadistica,
  type Estadisticas,
  filasPagina,
  type Historial,
  historialVacio,
  insertarColumnaEn,
  insertarFilaEn,
  moverPagina,
  moverVista,
  type Paso,
  pegarEn,
  ponerMedidas,
  quitarColumnas,
  quitarFilas,
  rectangulo,
  rehacer,
  rellenar,
  type Seleccion,
  separarSeleccion,
  teclaEnCelda,
  unirSeleccion,
  vaciarCeldas,
} from "./editor";
import { HojaResumen } from "./hoja";
import {
  type Alineacion,
  type CeldaResumen,
  type DocumentoResumen,
  kMaximoColumnas,
  kMaximoFilas,
  kMaximoPaginas,
  kPrefijoPropia,
  type PaginaResumen,
  type VistaResumen,
} from "./modelo";
import { PropiedadesCelda } from "./propiedades_celda";
import { Medidas, PropiedadesPagina, PropiedadesResumen, Vistas } from "./propiedades_pagina";

export interface PropsEditorResumen {
  resumen: DocumentoResumen;
  filtro: FiltroEditable;
  datos: DatosPagina | null;
  catalogo: readonly EntradaEstadistica[];
  propias: readonly EstadisticaPropia[];
  paginaId: string;
  onpagina: (id: string) => void;
  vista: VistaResumen | null;
  onvista: (pagina: string, id: string) => void;
  onguardar: (resumen: DocumentoResumen) => void;
}

type Cambio = (p: PaginaResumen) => Seleccion | null | void;

const kLados = ["arriba", "derecha", "abajo", "izquierda"] as const;
const kAlineaciones: { valor: Alineacion; icono: NombreIcono }[] = [
  { valor: "izquierda", icono: "alinearIzquierda" },
  { valor: "centro", icono: "alinearCentro" },
  { valor: "derecha", icono: "alinearDerecha" },
];
const kIconosLado = { arriba: "bordeArriba", derecha: "bordeDerecha", abajo: "bordeAbajo", izquierda: "bordeIzquierda" } as const;

// Keys are the sheet's unless a field has the focus (a button just pressed leaves them the sheet's) or a dialog is
// open.
function teclasParaHoja(): boolean {
  if (document.querySelector("dialog[open]")) return false;
  const activo = document.activeElement;
  return !activo || !activo.matches("input, select, textarea, [contenteditable]:not([contenteditable='false'])");
}

function ListaPaginas(p: { resumen: DocumentoResumen; actual: PaginaResumen; onelegir: (id: string) => void; oncambiar: (c: (r: DocumentoResumen) => string | null | void) => void }) {
  const { resumen, actual } = p;
  const i = resumen.paginas.indexOf(actual);
  const lleno = resumen.paginas.length >= kMaximoPaginas;
  return (
    <nav class="paginas-resumen editor" aria-label={traducir("resumenes.paginas")}>
      {resumen.paginas.map((pag) => (
        <button type="button" key={pag.id} class={pag.separador ? "separador" : undefined} aria-current={pag.id === actual.id ? "page" : undefined} onClick={() => p.onelegir(pag.id)}>
          {pag.separador ? `— ${pag.nombre || traducir("resumenes.separador")} —` : pag.nombre || traducir("resumenes.sinNombre")}
        </button>
      ))}
      <div class="botones">
        <button type="button" disabled={lleno} onClick={() => p.oncambiar((r) => anadirPagina(r, actual.id, false))}>
          {traducir("resumenes.anadirPagina")}
        </button>
        <button type="button" disabled={lleno} onClick={() => p.oncambiar((r) => anadirPagina(r, actual.id, true))}>
          {traducir("resumenes.anadirSeparador")}
        </button>
        <button type="button" aria-label={traducir("resumenes.subir")} title={traducir("resumenes.subir")} disabled={i <= 0} onClick={() => p.oncambiar((r) => moverPagina(r, actual.id, -1))}>
          ↑
        </button>
        <button
          type="button"
          aria-label={traducir("resumenes.bajar")}
          title={traducir("resumenes.bajar")}
          disabled={i >= resumen.paginas.length - 1}
          onClick={() => p.oncambiar((r) => moverPagina(r, actual.id, 1))}
        >
          ↓
        </button>
        {resumen.paginas.length > 1 ? (
          <BotonBorrar key={actual.id} texto={traducir("resumenes.borrarPagina")} onborrar={() => p.oncambiar((r) => borrarPagina(r, actual.id))} />
        ) : (
          <button type="button" disabled>
            {traducir("resumenes.borrarPagina")}
          </button>
        )}
      </div>
    </nav>
  );
}

export function EditorResumen(p: PropsEditorResumen) {
  const { resumen } = p;
  const pagina = resumen.paginas.find((x) => x.id === p.paginaId) ?? resumen.paginas[0];
  const historial = useRef<Historial>(historialVacio());
  const [seleccion, setSeleccion] = useState<Seleccion | null>(null);
  const [busqueda, setBusqueda] = useState("");
  const [dialogo, setDialogo] = useState<{ abrirId: string | null } | null>(null);
  const hoja = useRef<HTMLDivElement>(null);
  const campoTexto = useRef<HTMLInputElement>(null);
  const enfocarTexto = useRef(false);
  const estadisticas: Estadisticas = { catalogo: p.catalogo, propias: propiasDeResumen(resumen.id) };
  const sel = acotarSeleccion(pagina, seleccion);
  const actual = pagina.separador ? null : celdaActual(pagina, sel);

  const guardar = (paso: Paso | null) => {
    if (!paso) return false;
    historial.current = paso.historial;
    p.onguardar(paso.resumen);
    return true;
  };
  // A change of the shown page; what it answers (a selection) replaces the selection.
  const cambiar = (cambio: Cambio) => {
    let nueva: Seleccion | null | undefined;
    guardar(
      aplicarCambioPagina(resumen, historial.current, pagina.id, (pag) => {
        const s = cambio(pag);
        if (s !== undefined) nueva = s;
      }),
    );
    if (nueva !== undefined) setSeleccion(nueva);
  };
  const celdas = (cambio: (c: CeldaResumen) => void) => guardar(aplicarCambioCeldas(resumen, historial.current, pagina.id, sel, cambio));
  const delResumen = (cambio: (r: DocumentoResumen) => string | null | void) => {
    let elegir: string | null | void = undefined;
    guardar(aplicarCambio(resumen, historial.current, (r) => void (elegir = cambio(r))));
    if (typeof elegir === "string") {
      p.onpagina(elegir);
      setSeleccion(null);
    }
  };
  const deVista = (cambio: (pag: PaginaResumen, v: VistaResumen | null) => string | null | void) => {
    let elegir: string | null | void = undefined;
    guardar(
      aplicarCambioPagina(resumen, historial.current, pagina.id, (pag) => {
        elegir = cambio(pag, pag.vistas.find((v) => v.id === p.vista?.id) ?? null);
      }),
    );
    if (typeof elegir === "string") p.onvista(pagina.id, elegir);
  };
  const atras = () => {
    const paso = deshacer(resumen, historial.current);
    if (guardar(paso)) setSeleccion(null);
  };
  const adelante = () => {
    const paso = rehacer(resumen, historial.current);
    if (guardar(paso)) setSeleccion(null);
  };
  const copiar = () => sel && (bloqueCopiado.value = copiarSeleccion(pagina, sel));
  const cortar = () => {
    if (!sel) return;
    copiar();
    cambiar((pag) => vaciarCeldas(pag, sel));
  };
  const pegar = () => {
    const bloque = bloqueCopiado.value;
    if (sel && bloque) cambiar((pag) => pegarEn(pag, sel, bloque));
  };

  // The newest state for the window's key listener.
  const teclas = useRef<(ev: KeyboardEvent) => void>(() => undefined);
  teclas.current = (ev) => {
    if (dialogo || ev.defaultPrevented || !teclasParaHoja()) return;
    const mando = ev.ctrlKey || ev.metaKey;
    const k = ev.key.toLowerCase();
    const hacer = (accion: () => void) => {
      ev.preventDefault();
      accion();
    };
    if (mando && k === "z") return hacer(ev.shiftKey ? adelante : atras);
    if (mando && k === "y") return hacer(adelante);
    if (!sel || pagina.separador) return;
    if (mando && k === "c") return hacer(copiar);
    if (mando && k === "x") return hacer(cortar);
    if (mando && k === "v") return hacer(pegar);
    if (ev.key === "Delete" || ev.key === "Backspace") return hacer(() => cambiar((pag) => vaciarCeldas(pag, sel)));
    // Space on a focused button or summary presses it.
    const pulsa = ev.key === " " && document.activeElement?.matches("button, summary");
    if ([...ev.key].length === 1 && !ev.ctrlKey && !ev.altKey && !ev.metaKey && !pulsa) {
      hacer(() => {
        enfocarTexto.current = true;
        celdas(teclaEnCelda(ev.key));
      });
    }
  };
  useEffect(() => {
    const oir = (ev: KeyboardEvent) => teclas.current(ev);
    document.addEventListener("keydown", oir);
    return () => document.removeEventListener("keydown", oir);
  }, []);
  // After a typed key the caret waits at the end of the cell's text, from the frame that shows it: an effect
  // after paint let the next key of a fast typist reach the sheet and replace the first.
  useLayoutEffect(() => {
    const campo = campoTexto.current;
    if (!enfocarTexto.current || !campo) return;
    enfocarTexto.current = false;
    campo.focus();
    campo.setSelectionRange(campo.value.length, campo.value.length);
  });

  const r = sel && rectangulo(sel);
  const sinCelda = actual === null;
  const boton = (etiqueta: string, accion: () => void, o: { desactivado?: boolean; simbolo?: ComponentChildren; titulo?: string; pulsado?: boolean } = {}) => (
    <button
      type="button"
      aria-label={o.simbolo ? etiqueta : undefined}
      title={o.titulo ?? etiqueta}
      aria-pressed={o.pulsado}
      disabled={o.desactivado}
      onClick={accion}
    >
      {o.simbolo ?? etiqueta}
    </button>
  );

  const herramientas = (
    <div class="herramientas-resumen" role="toolbar" aria-label={traducir("resumenes.herramientas")}>
      {boton(traducir("resumenes.deshacer"), atras, { simbolo: <Icono nombre="deshacer" />, desactivado: historial.current.atras.length === 0 })}
      {boton(traducir("resumenes.rehacer"), adelante, { simbolo: <Icono nombre="rehacer" />, desactivado: historial.current.adelante.length === 0 })}
      {boton(traducir("resumenes.filaArriba"), () => cambiar((pag) => insertarFilaEn(pag, sel, false)), { desactivado: filasPagina(pagina) >= kMaximoFilas })}
      {boton(traducir("resumenes.filaAbajo"), () => cambiar((pag) => insertarFilaEn(pag, sel, true)), { desactivado: filasPagina(pagina) >= kMaximoFilas })}
      {boton(traducir("resumenes.quitarFila"), () => sel && cambiar((pag) => quitarFilas(pag, sel)), { desactivado: !sel || filasPagina(pagina) <= 1 })}
      {boton(traducir("resumenes.columnaIzquierda"), () => cambiar((pag) => insertarColumnaEn(pag, sel, false)), { desactivado: columnasPagina(pagina) >= kMaximoColumnas })}
      {boton(traducir("resumenes.columnaDerecha"), () => cambiar((pag) => insertarColumnaEn(pag, sel, true)), { desactivado: columnasPagina(pagina) >= kMaximoColumnas })}
      {boton(traducir("resumenes.quitarColumna"), () => sel && cambiar((pag) => quitarColumnas(pag, sel)), { desactivado: !sel || columnasPagina(pagina) <= 1 })}
      {boton(traducir("resumenes.unir"), () => sel && cambiar((pag) => unirSeleccion(pag, sel)), { desactivado: !r || r.filas * r.columnas <= 1 })}
      {boton(traducir("resumenes.separar"), () => sel && cambiar((pag) => separarSeleccion(pag, sel)), { desactivado: !actual || (actual.span <= 1 && actual.alto <= 1) })}
      {boton(traducir("resumenes.copiar"), copiar, { desactivado: !sel, titulo: traducir("resumenes.copiarAyuda") })}
      {boton(traducir("resumenes.cortar"), cortar, { desactivado: !sel, titulo: traducir("resumenes.cortarAyuda") })}
      {boton(traducir("resumenes.pegar"), pegar, { desactivado: !sel || !bloqueCopiado.value, titulo: traducir("resumenes.pegarAyuda") })}
      {boton(traducir("resumenes.rellenarDerecha"), () => sel && cambiar((pag) => rellenar(pag, sel, "derecha")), {
        desactivado: !r || r.columnas <= 1,
        titulo: traducir("resumenes.rellenarDerechaAyuda"),
      })}
      {boton(traducir("resumenes.rellenarAbajo"), () => sel && cambiar((pag) => rellenar(pag, sel, "abajo")), {
        desactivado: !r || r.filas <= 1,
        titulo: traducir("resumenes.rellenarAbajoAyuda"),
      })}
      {boton(traducir("resumenes.negrita"), () => celdas((c) => (c.negrita = !actual?.negrita)), { simbolo: "B", desactivado: sinCelda, pulsado: actual?.negrita })}
      {kAlineaciones.map((a) => (
        <span key={a.valor}>
          {boton(traducir(`resumenes.alinear.${a.valor}`), () => celdas((c) => (c.alinear = a.valor)), {
            simbolo: <Icono nombre={a.icono} />,
            desactivado: sinCelda,
            pulsado: actual?.alinear === a.valor,
          })}
        </span>
      ))}
      <input
        type="color"
        aria-label={traducir("resumenes.colorTexto")}
        title={traducir("resumenes.colorTexto")}
        disabled={sinCelda}
        value={actual?.color ?? "#ececec"}
        onChange={(e) => {
          const color = e.currentTarget.value.toLowerCase();
          celdas((c) => (c.color = color));
        }}
      />
      <input
        type="color"
        aria-label={traducir("resumenes.colorFondo")}
        title={traducir("resumenes.colorFondo")}
        disabled={sinCelda}
        value={actual?.fondo ?? "#2a2a2a"}
        onChange={(e) => {
          const color = e.currentTarget.value.toLowerCase();
          celdas((c) => (c.fondo = color));
        }}
      />
      {boton(traducir("resumenes.quitarColores"), () => celdas((c) => ((c.color = null), (c.fondo = null))), { desactivado: sinCelda })}
      <select
        aria-label={traducir("resumenes.letra")}
        title={traducir("resumenes.letra")}
        disabled={sinCelda}
        value={actual?.tamano ?? ""}
        onChange={(e) => {
          const v = e.currentTarget.value;
          celdas((c) => (c.tamano = v === "" ? null : Number(v)));
        }}
      >
        <option value="">{traducir("resumenes.letraResumen")}</option>
        {Array.from({ length: 10 }, (_, i) => i + 9).map((n) => (
          <option key={n} value={n}>
            {n} px
          </option>
        ))}
      </select>
      {boton(traducir("resumenes.rejilla"), () => celdas((c) => (c.rejilla = !actual?.rejilla)), {
        simbolo: <Icono nombre="tabla" />,
        titulo: traducir("resumenes.rejillaAyuda"),
        desactivado: sinCelda,
        pulsado: actual?.rejilla,
      })}
      {kLados.map((lado) => (
        <span key={lado}>
          {boton(traducir(`resumenes.linea.${lado}`), () => celdas((c) => (c.bordes[lado] = !actual?.bordes[lado])), {
            simbolo: <Icono nombre={kIconosLado[lado]} />,
            desactivado: sinCelda,
            pulsado: actual?.bordes[lado],
          })}
        </span>
      ))}
      {boton(traducir("resumenes.contornoAyuda"), () => sel && cambiar((pag) => contornear(pag, sel)), { simbolo: <Icono nombre="cuadro" />, desactivado: sinCelda })}
      {boton(traducir("resumenes.sinLineas"), () => celdas((c) => (c.bordes = { arriba: false, derecha: false, abajo: false, izquierda: false })), { desactivado: sinCelda })}
      <input
        type="color"
        aria-label={traducir("resumenes.colorLinea")}
        title={traducir("resumenes.colorLinea")}
        disabled={sinCelda}
        value={actual?.bordeColor ?? "#ececec"}
        onChange={(e) => {
          const color = e.currentTarget.value.toLowerCase();
          celdas((c) => (c.bordeColor = color));
        }}
      />
      <select
        aria-label={traducir("resumenes.grosorLinea")}
        title={traducir("resumenes.grosorLinea")}
        disabled={sinCelda}
        value={actual?.bordeGrosor ?? 1}
        onChange={(e) => {
          const grosor = Number(e.currentTarget.value);
          celdas((c) => (c.bordeGrosor = grosor));
        }}
      >
        {[1, 2, 3].map((n) => (
          <option key={n} value={n}>
            {n} px
          </option>
        ))}
      </select>
    </div>
  );

  return (
    <div class="editor-resumen">
      <ListaPaginas
        resumen={resumen}
        actual={pagina}
        onelegir={(id) => {
          p.onpagina(id);
          setSeleccion(null);
        }}
        oncambiar={delResumen}
      />
      <div class="pagina-resumen">
        {pagina.separador ? (
          <p class="nota">{traducir("resumenes.esSeparador")}</p>
        ) : (
          <>
            {herramientas}
            {pagina.vistas.length > 0 && (
              <div class="pestanas-resumen" role="tablist" aria-label={traducir("resumenes.vistas")}>
                {pagina.vistas.map((v) => (
                  <button type="button" role="tab" key={v.id} aria-selected={v.id === p.vista?.id} onClick={() => p.onvista(pagina.id, v.id)}>
                    {v.nombre || traducir("resumenes.sinNombre")}
                  </button>
                ))}
              </div>
            )}
            <div class="hoja-editable" ref={hoja} tabIndex={-1}>
              <HojaResumen
                pagina={pagina}
                resumen={resumen}
                datos={p.datos}
                catalogo={p.catalogo}
                propias={p.propias}
                seleccion={sel}
                onelegir={(f, c, extender) => {
                  setSeleccion(elegirCelda(sel, f, c, extender));
                  hoja.current?.focus();
                }}
              />
            </div>
            <p class="nota">{traducir("resumenes.ayudaEditor")}</p>
          </>
        )}
      </div>
      <aside class="propiedades-editor">
        {!pagina.separador && (
          <PropiedadesCelda
            celda={actual}
            estadisticas={estadisticas}
            busqueda={busqueda}
            onbusqueda={setBusqueda}
            campoTexto={campoTexto}
            oncambiar={celdas}
            ontipo={(tipo) => cambiar((pag) => cambiarTipo(pag, sel, tipo, estadisticas))}
            onestadistica={(codigo) => cambiar((pag) => elegirEstadistica(pag, sel, codigo, estadisticas))}
            onnuevaPropia={() => setDialogo({ abrirId: null })}
            oneditarPropia={(id) => setDialogo({ abrirId: id })}
          />
        )}
        {!pagina.separador && sel && <Medidas pagina={pagina} seleccion={sel} onponer={(que, valor) => cambiar((pag) => ponerMedidas(pag, sel, que, valor))} />}
        <PropiedadesPagina pagina={pagina} onnombre={(nombre) => cambiar((pag) => void (pag.nombre = nombre))} />
        {!pagina.separador && (
          <Vistas
            pagina={pagina}
            vista={p.vista}
            onanadir={() => deVista((pag) => anadirVista(pag))}
            onmover={(paso) => deVista((pag, v) => v && moverVista(pag, v.id, paso))}
            onborrar={() => deVista((pag, v) => (v ? (borrarVista(pag, v.id) ?? "") : null))}
            oncambiar={(cambio) => deVista((_, v) => v && void cambio(v))}
            oncopiarBarra={() => deVista((pag, v) => v && void pag.vistas.splice(pag.vistas.indexOf(v), 1, copiarDeBarra(v, p.filtro)))}
          />
        )}
        <PropiedadesResumen resumen={resumen} oncambiar={(cambio) => delResumen((r) => void cambio(r))} />
      </aside>
      {dialogo && (
        <DialogoPropias
          filtro={p.filtro}
          estadisticas={p.catalogo}
          resumen={resumen.id}
          abrirId={dialogo.abrirId}
          nuevaTipo={dialogo.abrirId ? null : "filtros"}
          onguardada={(id) => cambiar((pag) => elegirEstadistica(pag, sel, `${kPrefijoPropia}${id}`, { ...estadisticas, propias: propiasDeResumen(resumen.id) }))}
          oncerrar={() => setDialogo(null)}
        />
      )}
    </div>
  );
}
