import "./lista.css";

import { useSignal } from "@preact/signals";
import { useEffect, useLayoutEffect, useMemo, useRef } from "preact/hooks";

import { preferencias } from "../../ajustes";
import { juegoCartas } from "../../comun/cartas/estilo";
import { kJuegos } from "../../comun/cartas/juegos";
import { hojaEnMapa, precargarCaras } from "../../comun/cartas/precarga";
import { seguirEstiloCartas } from "../../comun/cartas/seguir_estilo";
import { useCerrarFuera } from "../../comun/cerrar_fuera";
import { claveAjuste } from "../../comun/clave_ajuste";
import { type FilaMano, kCallesPost, leerFilas } from "../../comun/fila_mano";
import { huecoTabla, ListaVentana } from "../../comun/lista_ventana";
import type { PropsListaManos } from "../../estadisticas/hueco_lista_manos";
import { modoJuego } from "../../filtros/modo";
import { seguirAvisosNotaMano } from "../../jugadores/notas/estado_notas";
import { idiomaActual, traducir } from "../../textos";
import { DetalleManoVista } from "../detalle/detalle_mano_vista";
import { type AccionesFila, dibujanteLista, FilaLista, kAltoCarta, kAltoFila } from "./fila_lista";
import {
  claveFila,
  conNotaCambiada,
  contarPaginas,
  filaSeleccionada,
  filtroConSujeto,
  kOrdenInicial,
  type OrdenManos,
  posicionMenu,
  siguienteOrden,
} from "./modelo";
import { pedirPaginaManos, precargarVentanas } from "./pagina_pedida";

// The columns in order, each with its class: a width that holds whatever the column can show, so that no
// page or scroll changes the table's columns.
const kColumnas = ["marcas", "fecha", "ciegas", "posicion", "cartas", "board", "linea", "neto", "bb", "ev", "dif", "sd"] as const;
const kColumnasDetalles = [
  ...kColumnas.slice(0, 5),
  "fichas-preflop",
  ...kCallesPost.flatMap((c) => [`cartas-${c}`, "bote", `fichas-${c}`]),
  ...kColumnas.slice(7),
] as const;

export const modoDetalles = claveAjuste("talvex-tracker.manos-detalles.v1", (v) => v === true);

interface Menu {
  fila: FilaMano;
  x: number;
  y: number;
}

// Gives the focus to the row `indice` of the list scrolled by `caja`, first scrolling it into view below the
// sticky header. A row out of the drawn ones is placed from the row `desde` (drawn: it has the focus) and the
// row height, and focused once the list has drawn it, after the scroll.
function enfocarFila(caja: HTMLElement, desde: HTMLElement, indice: number) {
  const marco = caja.getBoundingClientRect();
  const origen = desde.getBoundingClientRect();
  const alto = origen.height;
  const arriba = origen.top - marco.top + caja.scrollTop + (indice - Number(desde.dataset.indice)) * alto;
  const cabecera = caja.querySelector("thead")?.getBoundingClientRect().height ?? 0;
  if (arriba - cabecera < caja.scrollTop) caja.scrollTop = arriba - cabecera;
  else if (arriba + alto > caja.scrollTop + caja.clientHeight) caja.scrollTop = arriba + alto - caja.clientHeight;
  const buscar = () => caja.querySelector<HTMLElement>(`tr[data-indice="${indice}"]`);
  const fila = buscar();
  if (fila) fila.focus({ preventScroll: true });
  else requestAnimationFrame(() => buscar()?.focus({ preventScroll: true }));
}

// The paged, sortable table of the hands behind a filter: one page asked at a time, the newest answer shown.
export function ListaManos({ filtro, total, onabrir, ondetalle, sinVistaPrevia = false }: PropsListaManos) {
  const pagina = useSignal(0);
  const orden = useSignal<OrdenManos>(kOrdenInicial);
  const filas = useSignal<FilaMano[]>([]);
  const error = useSignal("");
  const cargando = useSignal(true);
  const detalles = useSignal(modoDetalles.leer());
  const menu = useSignal<Menu | null>(null);
  const elegida = useSignal<string | null>(null);
  const peticiones = useRef(0);
  const dejarPrecarga = useRef<() => void>(() => undefined);
  const filtroAnterior = useRef("");
  const raizMenu = useRef<HTMLDivElement>(null);
  const caja = useRef<HTMLDivElement>(null);
  // Each answer's rows are a new set: the list goes back to its top for them.
  const respuesta = useSignal(0);

  const textoFiltro = JSON.stringify(filtro);
  if (filtroAnterior.current !== textoFiltro) {
    if (filtroAnterior.current !== "") pagina.value = 0;
    filtroAnterior.current = textoFiltro;
  }

  const juego = juegoCartas.value;
  useEffect(() => precargarCaras(juego, kAltoCarta), [juego]);
  useEffect(seguirEstiloCartas, []);
  useEffect(() => () => dejarPrecarga.current(), []);
  const hoja = hojaEnMapa(juego, kAltoCarta);
  const dibujar = useMemo(() => dibujanteLista(kJuegos[juego], hoja), [juego, hoja, idiomaActual()]);
  useEffect(() => modoDetalles.seguir((v) => (detalles.value = v)), []);
  useEffect(() => seguirAvisosNotaMano((a) => (filas.value = conNotaCambiada(filas.value, a.handKey, a.texto))), []);
  useCerrarFuera(menu.value !== null, raizMenu, () => (menu.value = null));
  useEffect(() => {
    if (menu.value === null) return;
    raizMenu.current?.querySelector<HTMLElement>("button")?.focus();
    const cerrar = () => (menu.value = null);
    window.addEventListener("blur", cerrar);
    return () => window.removeEventListener("blur", cerrar);
  }, [menu.value]);

  // Asked as soon as the list is drawn, before the browser lays it out and paints it: the wait for the
  // answer overlaps that work instead of following it.
  useLayoutEffect(() => {
    if (!filtroConSujeto(filtro)) return;
    const n = ++peticiones.current;
    if (filas.value.length === 0) cargando.value = true;
    pedirPaginaManos(filtro, pagina.value, orden.value)
      .then(
        (datos) => {
          if (n !== peticiones.current) return;
          filas.value = leerFilas(datos);
          respuesta.value += 1;
          error.value = "";
          dejarPrecarga.current();
          dejarPrecarga.current = precargarVentanas();
        },
        (e: unknown) => {
          if (n !== peticiones.current) return;
          error.value = e instanceof Error ? e.message : String(e);
        },
      )
      .finally(() => {
        if (n === peticiones.current) cargando.value = false;
      });
  }, [textoFiltro, pagina.value, orden.value]);

  const paginas = contarPaginas(total);
  const enDetalles = detalles.value;
  const vistaPrevia = preferencias.vistaPreviaManos.value && !sinVistaPrevia;
  const seleccionada = vistaPrevia ? filaSeleccionada(filas.value, elegida.value) : null;

  const ordenar = (columna: string) => {
    orden.value = siguienteOrden(orden.value, columna);
    pagina.value = 0;
  };
  const cabecera = (columna: string, etiqueta: string, ayuda?: string) => {
    const activa = orden.value.columna === columna;
    const sentido = orden.value.descendente ? "descending" : "ascending";
    return (
      <th aria-sort={activa ? sentido : "none"} title={ayuda}>
        <button type="button" class="orden" onClick={() => ordenar(columna)}>
          {etiqueta}
          {activa ? (orden.value.descendente ? " ▼" : " ▲") : ""}
        </button>
      </th>
    );
  };

  // The rows' callbacks read the props and state of the latest render.
  const actuales = useRef({ onabrir, vistaPrevia });
  actuales.current = { onabrir, vistaPrevia };
  const acciones = useMemo<AccionesFila>(
    () => ({
      pulsar: (f) => {
        if (actuales.current.vistaPrevia) elegida.value = claveFila(f);
        else actuales.current.onabrir(f.handKey, f.jugador);
      },
      abrir: (f) => actuales.current.onabrir(f.handKey, f.jugador),
      // With the preview, the arrows walk the rows, each one shown beside the list as it gets the focus.
      mover: (e, indice) => {
        const destino = filas.value[indice];
        if (!destino) return;
        e.preventDefault();
        elegida.value = claveFila(destino);
        if (caja.current && e.currentTarget instanceof HTMLElement) enfocarFila(caja.current, e.currentTarget, indice);
      },
      menu: (e, fila) => {
        e.preventDefault();
        let { clientX: x, clientY: y } = e;
        if (x === 0 && y === 0 && e.currentTarget instanceof HTMLElement) {
          const caja = e.currentTarget.getBoundingClientRect();
          x = caja.left + 40;
          y = caja.bottom;
        }
        menu.value = { fila, ...posicionMenu(x, y, window.innerWidth, window.innerHeight) };
      },
      etiquetas: (handKey, ids) => (filas.value = filas.value.map((f) => (f.handKey === handKey ? { ...f, etiquetas: ids } : f))),
    }),
    [],
  );

  const contenido = () => {
    if (error.value) return <p class="error-panel" role="alert">{error.value}</p>;
    const vacia = filas.value.length === 0;
    // Tournament blinds run to thousands with an ante ("10,000/20,000 (2,500)"); cash ones are short.
    const ciegasLargas = modoJuego.actual.value === "torneo";
    if (vacia && !cargando.value) return <p class="aviso-lista">{traducir("comun.sinManos")}</p>;
    // While the first page is on its way the table's frame is drawn and laid out already: its answer
    // only adds the rows.
    return (
      <div class="caja-manos" ref={caja}>
        <table class={`tabla-manos ${enDetalles ? "en-detalles" : ""} ${ciegasLargas ? "ciegas-largas" : ""}`} aria-rowcount={filas.value.length + 1}>
          <colgroup>
            {(enDetalles ? kColumnasDetalles : kColumnas).map((c, i) => (
              <col key={i} class={`col-${c}`} />
            ))}
          </colgroup>
          <thead>
            <tr aria-rowindex={1}>
              <th />
              {cabecera("fecha", traducir("manos.fecha"))}
              {cabecera("ciegas", traducir("manos.ciegas"), traducir("manos.ciegasAyuda"))}
              {cabecera("posicion", traducir("manos.posicion"))}
              {cabecera("cartas", traducir("manos.cartas"))}
              {enDetalles ? (
                <>
                  <th>{traducir("manos.accionesPreflop")}</th>
                  {kCallesPost.map((c) => [
                    <th key={`c${c}`}>{traducir(`replayer.calle.${c}`)}</th>,
                    <th key={`b${c}`}>{traducir("manos.bote")}</th>,
                    <th key={`a${c}`}>{traducir("manos.acciones")}</th>,
                  ])}
                </>
              ) : (
                <>
                  <th>{traducir("manos.board")}</th>
                  {cabecera("linea", traducir("manos.linea"))}
                </>
              )}
              {cabecera("neto", traducir("informe.neto"))}
              {cabecera("netoBb", traducir("formula.formatos.bb"))}
              {cabecera("netoEvBb", traducir("manos.ev"), traducir("informe.evAyuda"))}
              {cabecera("difEvBb", traducir("manos.difEv"), traducir("manos.difEvAyuda"))}
              {cabecera("showdown", "SD", traducir("filtros.showdown"))}
            </tr>
          </thead>
          <tbody>
            {/* Only the rows in view are drawn: a page of details is thousands of elements to lay out. The
                list mounts with its rows, so that its first view is the box's full height. */}
            {!vacia && (
              <ListaVentana
                total={filas.value.length}
                contenedor={caja}
                altoFila={kAltoFila}
                siempreEnVentana
                inicio={respuesta.value}
                fila={(i) => {
                  const f = filas.value[i];
                  // Rows keep their place as the key: a page turn rewrites the cells of the rows it has instead
                  // of dropping the drawn rows and building them again.
                  return (
                    <FilaLista
                      key={i}
                      fila={f}
                      indice={i}
                      detalles={enDetalles}
                      vistaPrevia={vistaPrevia}
                      elegida={seleccionada === f}
                      acciones={acciones}
                      dibujar={dibujar}
                    />
                  );
                }}
                hueco={huecoTabla((enDetalles ? kColumnasDetalles : kColumnas).length)}
              />
            )}
          </tbody>
        </table>
        {vacia && <p class="aviso-lista">{traducir("informe.cargando")}</p>}
      </div>
    );
  };

  return (
    <section class="lista-manos">
      <div class="barra-lista-manos">
        <button type="button" disabled={pagina.value === 0} onClick={() => (pagina.value -= 1)}>
          ‹
        </button>
        <span>{traducir("manos.pagina", { pagina: pagina.value + 1, paginas })}</span>
        <button type="button" disabled={pagina.value + 1 >= paginas} onClick={() => (pagina.value += 1)}>
          ›
        </button>
        <label>
          <input
            type="checkbox"
            checked={enDetalles}
            onChange={(e) => {
              detalles.value = e.currentTarget.checked;
              modoDetalles.guardar(detalles.value);
            }}
          />
          {traducir("manos.detalles")}
        </label>
        <span class="leyenda">{traducir(enDetalles ? "manos.leyendaDetalles" : "manos.leyenda")}</span>
      </div>
      {seleccionada ? (
        <div class="con-vista-previa">
          <div class="tabla-con-vista">{contenido()}</div>
          <aside class="vista-previa-mano">
            <DetalleManoVista
              handKey={seleccionada.handKey}
              sujeto={seleccionada.jugador}
              etiquetasFila={seleccionada.etiquetas}
              notaFila={seleccionada.nota}
              onetiquetas={(ids) => acciones.etiquetas(seleccionada.handKey, ids)}
              onnota={(nota) => (filas.value = conNotaCambiada(filas.value, seleccionada.handKey, nota))}
              onreplay={() => onabrir(seleccionada.handKey, seleccionada.jugador)}
            />
          </aside>
        </div>
      ) : (
        contenido()
      )}
      {menu.value && (
        <div
          class="menu-mano"
          role="menu"
          ref={raizMenu}
          style={{ left: `${menu.value.x}px`, top: `${menu.value.y}px` }}
        >
          {(
            [
              [traducir("detalleMano.ver"), ondetalle],
              [traducir("manos.abrir"), onabrir],
            ] as const
          ).map(([etiqueta, accion]) => (
            <button
              key={etiqueta}
              type="button"
              role="menuitem"
              onClick={() => {
                const m = menu.value;
                menu.value = null;
                if (m) accion(m.fila.handKey, m.fila.jugador);
              }}
            >
              {etiqueta}
            </button>
          ))}
        </div>
      )}
    </section>
  );
}
