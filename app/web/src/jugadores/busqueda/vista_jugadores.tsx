import { consultas } from "../../filtros/consultas";
import "./jugadores.css";

import { signal, useSignal } from "@preact/signals";
import { type ComponentChildren, Fragment, type RefObject } from "preact";
import { useEffect, useMemo, useRef } from "preact/hooks";

import { huecoTabla, ListaVentana } from "../../comun/lista_ventana";
import { SelectorColumnas } from "../../estadisticas/selector_columnas";
import { verInformeEstadisticas } from "../../estadisticas/pagina";
import type { PropsSeccion } from "../../filtros/marco";
import { formatoEntero, traducir } from "../../textos";
import { MenuMarcador } from "../marcas/menu_marcador";
import { BotonNotasJugador } from "../notas/boton_notas_jugador";
import { actualizarCuentasNotas } from "../notas/estado_notas";
import { busquedasGuardadas, columnasJugadores, guardarColumnasJugadores } from "./almacen";
import { nombreColumnaCondicion, nombreColumnaFija } from "./columnas";
import {
  anadirCondicion,
  aplicarGuardada,
  borrarBusqueda,
  type BusquedaJugadores,
  busquedaPorDefecto,
  type Condicion,
  columnasCondicion,
  elegirSpot,
  type EntradaEstadistica,
  fijarOperacion,
  guardadaActual,
  guardarBusqueda,
  kColumnasJugadoresDefecto,
  kLimitePagina,
  kMaximoCondiciones,
  kMaximoNombre,
  kMaximoTexto,
  kSalas,
  kTiposJugador,
  leerCota,
  leerMinimo,
  leerResultado,
  numeroPaginas,
  type Operacion,
  ordenarPor,
  paginaActual,
  peticionBusqueda,
  posicionesPresentes,
  quitarFiltros,
  type ResultadoBusqueda,
  type Sala,
  type TipoJugador,
} from "./modelo";
import { columnasCifras, textosDeColumnas } from "./tabla";

// The search lives as long as the window, across section changes.
const busqueda = signal<BusquedaJugadores>(busquedaPorDefecto());
const resultado = signal<ResultadoBusqueda>({ total: 0, filas: [] });

const kEspera = 250;
const textoError = (e: unknown) => (e instanceof Error ? e.message : String(e));

// Every edit of a search field starts again on the first page.
const editar = (cambios: Partial<BusquedaJugadores>) => (busqueda.value = { ...busqueda.value, ...cambios, desplazamiento: 0 });

function Cabecera({ clave, texto, titulo, clase }: { clave: string; texto: string; titulo?: string; clase?: string }) {
  const b = busqueda.value;
  const activa = b.orden === clave;
  return (
    <th class={clase} aria-sort={activa ? (b.descendente ? "descending" : "ascending") : "none"} title={titulo}>
      <button type="button" class="orden" onClick={() => (busqueda.value = ordenarPor(b, clave))}>
        {/* A header wraps only between its words ("3-Bet" stays whole), and an operator stays with the word before it. */}
        {texto.split(/ (?![−÷] )/).map((palabra, i) => (
          <Fragment key={i}>
            {i > 0 && " "}
            <span class="palabra">{palabra}</span>
          </Fragment>
        ))}
        {activa ? (b.descendente ? " ▼" : " ▲") : ""}
      </button>
    </th>
  );
}

function Etiquetada({ texto, titulo, children }: { texto: string; titulo?: string; children: ComponentChildren }) {
  return (
    <label class="control-jugadores" title={titulo}>
      <span>{texto}</span>
      {children}
    </label>
  );
}

function FilaCondicion({ c, i, catalogo, posiciones }: { c: Condicion; i: number; catalogo: readonly EntradaEstadistica[]; posiciones: string[] }) {
  const b = busqueda.value;
  const columnas = columnasCondicion(catalogo, posiciones, b.spot);
  const cambiar = (nueva: Condicion) => editar({ condiciones: b.condiciones.map((x, j) => (j === i ? nueva : x)) });
  const opciones = (actual: string) => {
    const lista = columnas.map((col) => (
      <option key={col.clave} value={col.clave}>
        {nombreColumnaCondicion(col, catalogo)}
      </option>
    ));
    // A saved column the list no longer offers stays visible as it is.
    if (!columnas.some((col) => col.clave === actual)) lista.unshift(<option key={actual} value={actual}>{actual}</option>);
    return lista;
  };
  const cota = (campo: "min" | "max", texto: string) => (
    <input
      type="text"
      inputMode="decimal"
      class="cota"
      aria-label={`${texto} (${i + 1})`}
      placeholder={texto}
      value={c[campo] === null ? "" : String(c[campo])}
      onChange={(e) => cambiar({ ...c, [campo]: leerCota((e.currentTarget as HTMLInputElement).value) })}
    />
  );
  return (
    <li class="condicion">
      <select
        aria-label={`${traducir("jugadores.columna")} (${i + 1})`}
        value={c.columna}
        onChange={(e) => cambiar({ ...c, columna: (e.currentTarget as HTMLSelectElement).value })}
      >
        {opciones(c.columna)}
      </select>
      <select
        aria-label={`${traducir("jugadores.operacion")} (${i + 1})`}
        title={traducir("jugadores.operacionAyuda")}
        value={c.operacion ?? ""}
        onChange={(e) => {
          const v = (e.currentTarget as HTMLSelectElement).value;
          cambiar(fijarOperacion(c, v === "" ? null : (v as Operacion)));
        }}
      >
        <option value="">=</option>
        <option value="resta">−</option>
        <option value="division">÷</option>
      </select>
      {c.operacion && (
        <select
          aria-label={`${traducir("jugadores.otraColumna")} (${i + 1})`}
          title={traducir("jugadores.otraColumna")}
          value={c.otra}
          onChange={(e) => cambiar({ ...c, otra: (e.currentTarget as HTMLSelectElement).value })}
        >
          {opciones(c.otra ?? "")}
        </select>
      )}
      {cota("min", traducir("jugadores.min"))}
      {cota("max", traducir("jugadores.max"))}
      <button
        type="button"
        aria-label={`${traducir("jugadores.quitarCondicion")} (${i + 1})`}
        title={traducir("jugadores.quitarCondicion")}
        onClick={() => editar({ condiciones: b.condiciones.filter((_, j) => j !== i) })}
      >
        ×
      </button>
    </li>
  );
}

function Guardadas() {
  const b = busqueda.value;
  const lista = busquedasGuardadas.senal().value;
  const actual = guardadaActual(lista, b);
  const nombre = useSignal<string | null>(null);
  const guardar = () => {
    const n = (nombre.value ?? "").trim();
    if (n === "") return;
    busquedasGuardadas.escribir(guardarBusqueda(lista, n, b));
    nombre.value = null;
  };
  return (
    <span class="guardadas-jugadores">
      <select
        aria-label={traducir("jugadores.guardadas")}
        value={actual ? String(lista.indexOf(actual)) : ""}
        onChange={(e) => {
          const g = lista[Number((e.currentTarget as HTMLSelectElement).value)];
          if (g) busqueda.value = aplicarGuardada(g);
        }}
      >
        <option value="" disabled>
          {traducir("jugadores.guardadas")}
        </option>
        {lista.map((g, i) => (
          <option key={g.nombre} value={String(i)}>
            {g.nombre}
          </option>
        ))}
      </select>
      {actual ? (
        <button
          type="button"
          title={traducir("jugadores.borrarGuardada", { nombre: actual.nombre })}
          onClick={() => busquedasGuardadas.escribir(borrarBusqueda(lista, actual.nombre))}
        >
          {traducir("jugadores.borrar")}
        </button>
      ) : nombre.value === null ? (
        <button type="button" onClick={() => (nombre.value = "")}>
          {traducir("filtros.guardarComo")}
        </button>
      ) : (
        <>
          <input
            type="text"
            data-maximo={kMaximoNombre}
            aria-label={traducir("jugadores.nombreGuardada")}
            placeholder={traducir("jugadores.nombreGuardada")}
            value={nombre.value}
            autoFocus
            onInput={(e) => (nombre.value = (e.currentTarget as HTMLInputElement).value)}
            onKeyDown={(e) => {
              if (e.key === "Enter") guardar();
              if (e.key === "Escape") nombre.value = null;
            }}
          />
          <button type="button" disabled={(nombre.value ?? "").trim() === ""} onClick={guardar}>
            {traducir("filtros.guardar")}
          </button>
        </>
      )}
    </span>
  );
}

function Controles({ catalogo, oncolumnas }: { catalogo: readonly EntradaEstadistica[]; oncolumnas: () => void }) {
  const b = busqueda.value;
  const alternarSala = (s: Sala) => editar({ salas: b.salas.includes(s) ? b.salas.filter((x) => x !== s) : [...b.salas, s] });
  return (
    <div class="controles-jugadores">
      <Etiquetada texto={traducir("jugadores.nick")}>
        <input
          type="search"
          data-maximo={kMaximoTexto}
          placeholder={traducir("jugadores.nickAyuda")}
          value={b.texto}
          onInput={(e) => editar({ texto: (e.currentTarget as HTMLInputElement).value })}
        />
      </Etiquetada>
      <Etiquetada texto={traducir("jugadores.manosMin")}>
        <input
          type="number"
          min={0}
          class="numero-corto"
          value={b.manosMin}
          onChange={(e) => editar({ manosMin: leerMinimo((e.currentTarget as HTMLInputElement).value) })}
        />
      </Etiquetada>
      <Etiquetada texto={traducir("jugadores.torneosMin")}>
        <input
          type="number"
          min={0}
          class="numero-corto"
          value={b.torneosMin}
          onChange={(e) => editar({ torneosMin: leerMinimo((e.currentTarget as HTMLInputElement).value) })}
        />
      </Etiquetada>
      <Etiquetada texto={traducir("jugadores.spot")} titulo={traducir("jugadores.spotAyuda")}>
        <select
          value={b.spot ?? ""}
          onChange={(e) => {
            const v = (e.currentTarget as HTMLSelectElement).value;
            busqueda.value = elegirSpot(b, v === "" ? null : v);
          }}
        >
          <option value="">{traducir("jugadores.sinSpot")}</option>
          {catalogo.map((e) => (
            <option key={e.codigo} value={e.codigo}>
              {e.nombre}
            </option>
          ))}
          {b.spot !== null && !catalogo.some((e) => e.codigo === b.spot) && <option value={b.spot}>{b.spot}</option>}
        </select>
      </Etiquetada>
      <span class="control-jugadores" role="group" aria-label={traducir("jugadores.salas")}>
        <span>{traducir("jugadores.salas")}</span>
        <span class="salas-jugadores">
          {kSalas.map((s) => (
            <button key={s} type="button" aria-pressed={b.salas.includes(s)} class={b.salas.includes(s) ? "activo" : undefined} onClick={() => alternarSala(s)}>
              {traducir(`sala.${s}`)}
            </button>
          ))}
        </span>
      </span>
      <Etiquetada texto={traducir("jugadores.tipo")} titulo={traducir("jugadores.tipoAyuda")}>
        <select
          value={b.tipo ?? ""}
          onChange={(e) => {
            const v = (e.currentTarget as HTMLSelectElement).value;
            editar({ tipo: v === "" ? null : (v as TipoJugador) });
          }}
        >
          <option value="">{traducir("jugadores.tipo.todos")}</option>
          {kTiposJugador.map((t) => (
            <option key={t} value={t}>
              {traducir(`tipo.${t}`)}
            </option>
          ))}
        </select>
      </Etiquetada>
      <label class="casilla-jugadores">
        <input type="checkbox" checked={b.excluirHeroes} onChange={(e) => editar({ excluirHeroes: (e.currentTarget as HTMLInputElement).checked })} />{" "}
        {traducir("jugadores.sinMi")}
      </label>
      <label class="casilla-jugadores" title={traducir("jugadores.conNotasAyuda")}>
        <input type="checkbox" checked={b.conNotas} onChange={(e) => editar({ conNotas: (e.currentTarget as HTMLInputElement).checked })} />{" "}
        {traducir("jugadores.conNotas")}
      </label>
      <button type="button" disabled={b.condiciones.length >= kMaximoCondiciones} onClick={() => (busqueda.value = anadirCondicion(b))}>
        {traducir("jugadores.anadirCondicion")}
      </button>
      <button type="button" onClick={oncolumnas}>
        {traducir("jugadores.columnas")}
      </button>
      <button type="button" onClick={() => (busqueda.value = quitarFiltros(b))}>
        {traducir("filtros.limpiar")}
      </button>
      <Guardadas />
    </div>
  );
}

function Pie({ buscando }: { buscando: boolean }) {
  const b = busqueda.value;
  const total = resultado.value.total;
  const pagina = paginaActual(b.desplazamiento);
  const paginas = numeroPaginas(total);
  const mover = (paso: number) => (busqueda.value = { ...b, desplazamiento: Math.max(0, b.desplazamiento + paso * kLimitePagina) });
  return (
    <div class="pie-jugadores">
      <button type="button" aria-label={traducir("jugadores.anterior")} title={traducir("jugadores.anterior")} disabled={pagina <= 1} onClick={() => mover(-1)}>
        ‹
      </button>
      <span>{traducir("manos.pagina", { pagina: formatoEntero(pagina), paginas: formatoEntero(paginas) })}</span>
      <button type="button" aria-label={traducir("jugadores.siguiente")} title={traducir("jugadores.siguiente")} disabled={pagina >= paginas} onClick={() => mover(1)}>
        ›
      </button>
      <span role="status">
        {buscando
          ? traducir("jugadores.buscando")
          : traducir(total === 1 ? "jugadores.encontrado" : "jugadores.encontrados", { n: formatoEntero(total) })}
      </span>
      <span class="suave">{traducir("jugadores.ayuda")}</span>
    </div>
  );
}

interface PropsTabla {
  catalogo: readonly EntradaEstadistica[];
  visibles: readonly string[];
  onabrir: (jugador: string) => void;
  // The element the table scrolls in.
  marco: RefObject<HTMLDivElement | null>;
}

// A page's rows are drawn as they come into view. So that the columns stay put while the drawn rows change, every
// text of the page lies unseen in a last row of no height: each column is as wide as its widest value (a header
// wraps between its words rather than widen it), and the player's as its longest nick after the marker and notes
// buttons, up to a width where a nick ends in "…". What the box cannot show scrolls under the player's column.
// A row's height (the sheet's) before one drawn is measured.
const kAltoFila = 24;

function TablaJugadores({ catalogo, visibles, onabrir, marco }: PropsTabla) {
  const b = busqueda.value;
  const filas = resultado.value.filas;
  const columnas = useMemo(() => columnasCifras(catalogo, visibles, filas, b.spot), [catalogo, visibles, filas, b.spot]);
  const medidas = useMemo(() => textosDeColumnas(columnas, filas), [columnas, filas]);
  const nicks = useMemo(() => [...new Set(filas.map((f) => f.jugador))].join("\n"), [filas]);
  const abrirCon = (e: KeyboardEvent, jugador: string) => {
    if (e.key === "Enter" && e.target === e.currentTarget) onabrir(jugador);
  };
  const titulo = traducir("jugadores.abrir");
  return (
    <table class="tabla-jugadores" aria-rowcount={filas.length + 1}>
      <thead>
        <tr aria-rowindex={1}>
          <Cabecera clave="jugador" texto={nombreColumnaFija("jugador")} clase="columna-jugador" />
          {columnas.map((c) => (
            <Cabecera key={c.clave} clave={c.clave} texto={c.cabecera} titulo={c.titulo} />
          ))}
        </tr>
      </thead>
      <tbody>
        <ListaVentana
          total={filas.length}
          contenedor={marco}
          altoFila={kAltoFila}
          siempreEnVentana
          inicio={filas}
          hueco={huecoTabla(columnas.length + 1)}
          fila={(i) => {
            // Keyed by place: a page turn keeps the rows' elements and changes their texts, where the rows in view
            // would otherwise be removed and built anew. The marker, which keeps its own state, stays keyed by player.
            const f = filas[i];
            return (
              <tr
                key={i}
                data-indice={i}
                aria-rowindex={i + 2}
                tabIndex={0}
                title={titulo}
                onClick={() => onabrir(f.jugador)}
                onKeyDown={(e) => abrirCon(e, f.jugador)}
              >
                <td class="columna-jugador">
                  <div class="celda-jugador">
                    {!f.heroe && (
                      <span onClick={(e) => e.stopPropagation()} onKeyDown={(e) => e.stopPropagation()}>
                        <MenuMarcador key={f.jugador} jugador={f.jugador} marcador={f.marcador} tipo={f.tipo} />
                      </span>
                    )}
                    {f.heroe ? <span class="insignia-tu">{traducir("jugadores.tu")}</span> : <BotonNotasJugador jugador={f.jugador} />}
                    <bdi class="nombre-jugador">{f.jugador}</bdi>
                  </div>
                </td>
                {columnas.map((c) => {
                  const celda = c.celda(f);
                  return (
                    <td key={c.clave} class={`numero ${celda.clase}`} title={celda.titulo}>
                      {celda.texto}
                    </td>
                  );
                })}
              </tr>
            );
          }}
        />
      </tbody>
      <tfoot aria-hidden="true">
        <tr class="medida-jugadores">
          <td class="columna-jugador">
            <div class="medida-nicks">{nicks}</div>
          </td>
          {medidas.map((m, j) => (
            <td key={columnas[j].clave} class="numero">
              <div>{m}</div>
            </td>
          ))}
        </tr>
      </tfoot>
    </table>
  );
}

// The players tab: a search over every player in the database, its pages and its saved searches.
export function VistaJugadores({ principal }: PropsSeccion) {
  const catalogo = principal.catalogo.value;
  const modo = principal.modo.value;
  const buscando = useSignal(true);
  const error = useSignal("");
  const columnas = useSignal<readonly string[]>(columnasJugadores.leer());
  const eligiendo = useSignal(false);
  const peticiones = useRef(0);
  const abierta = useRef(false);
  const marco = useRef<HTMLDivElement>(null);
  const b = busqueda.value;
  const textoPeticion = JSON.stringify(peticionBusqueda(b));

  useEffect(() => columnasJugadores.seguir((lista) => (columnas.value = lista)), []);

  useEffect(() => {
    const n = ++peticiones.current;
    buscando.value = true;
    const buscar = () =>
      consultas.buscarJugadores(JSON.parse(textoPeticion) as Record<string, unknown>).then(
        (r) => {
          if (n !== peticiones.current) return;
          const leido = leerResultado(r);
          resultado.value = leido;
          error.value = "";
          buscando.value = false;
          void actualizarCuentasNotas(leido.filas.map((f) => f.jugador));
        },
        (e: unknown) => {
          if (n !== peticiones.current) return;
          error.value = textoError(e);
          buscando.value = false;
        },
      );
    // Opening the view changes nothing it waits for: its search goes at once; every change then waits for the last.
    if (!abierta.current) {
      abierta.current = true;
      void buscar();
      return;
    }
    const reloj = setTimeout(() => void buscar(), kEspera);
    return () => clearTimeout(reloj);
  }, [textoPeticion, modo]);

  const abrir = (jugador: string) => {
    principal.filtro.value = { ...principal.filtro.value, jugador, alias: null, grupo: null };
    principal.seccion.value = "estadisticas";
    verInformeEstadisticas();
  };

  const codigos = new Set(catalogo.map((e) => e.codigo));
  const visibles = columnas.value.filter((c) => codigos.has(c));
  const posiciones = posicionesPresentes(resultado.value.filas);
  return (
    <section class="vista-jugadores">
      <Controles catalogo={catalogo} oncolumnas={() => (eligiendo.value = true)} />
      {b.condiciones.length > 0 && (
        <div class="condiciones-jugadores">
          {b.condiciones.length > 1 && (
            <label class="control-jugadores">
              <span>{traducir("jugadores.cumplir")}</span>
              <select value={b.alguna ? "alguna" : "todas"} onChange={(e) => editar({ alguna: (e.currentTarget as HTMLSelectElement).value === "alguna" })}>
                <option value="todas">{traducir("jugadores.cumplir.todas")}</option>
                <option value="alguna">{traducir("jugadores.cumplir.alguna")}</option>
              </select>
            </label>
          )}
          <ul>
            {b.condiciones.map((c, i) => (
              <FilaCondicion key={i} c={c} i={i} catalogo={catalogo} posiciones={posiciones} />
            ))}
          </ul>
        </div>
      )}
      <Pie buscando={buscando.value} />
      {error.value && (
        <p class="pierde" role="alert">
          {error.value}
        </p>
      )}
      {resultado.value.filas.length === 0 && !buscando.value ? (
        <p class="aviso-seccion">{traducir("jugadores.ninguno")}</p>
      ) : (
        <div class="marco-tabla-jugadores" ref={marco}>
          <TablaJugadores catalogo={catalogo} visibles={visibles} onabrir={abrir} marco={marco} />
        </div>
      )}
      {eligiendo.value && (
        <SelectorColumnas
          ofrecidas={catalogo.map((e) => ({ codigo: e.codigo, nombre: e.nombre }))}
          inicial={visibles}
          porDefecto={kColumnasJugadoresDefecto}
          onaplicar={(lista) => (columnas.value = guardarColumnasJugadores(lista))}
          oncerrar={() => (eligiendo.value = false)}
        />
      )}
    </section>
  );
}
