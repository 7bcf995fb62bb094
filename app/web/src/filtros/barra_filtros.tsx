// The main window's filter bar: every control edits the window's filter (a new copy per change, so the views
// reload) and follows it when it changes elsewhere.
import "./barra_filtros.css";

import { useSignal } from "@preact/signals";
import { useEffect, useRef } from "preact/hooks";

import { api } from "../nucleo/api";
import { formatoImporte, traducir } from "../textos";
import {
  alternarBuyin,
  barraVisible,
  esModoDia,
  leerStackMedida,
  listaBuyins,
  marcasMostradas,
  type ModoDia,
  modoFechaMostrado,
  ponerMarcas,
  ponerSpot,
  rangoDias,
} from "./barra";
import { textoCondicionAccion } from "./acciones";
import { anadirCategoriaBoard, categoriasBoardGuardadas } from "./categorias_board";
import { Campo, Chip } from "./chip";
import { kAtajosFecha, kPosiciones, kRivalesTipo } from "./constantes";
import { Desplegable } from "./desplegable";
import { DialogoAcciones } from "./dialogo_acciones";
import { EditorBoards } from "./editor_boards";
import { EditorGruposMano } from "./editor_grupos_mano";
import { etiquetasMano } from "./etiquetas";
import { GestorFiltros } from "./gestor_filtros";
import { diaLocal, rangoFechaAtajo, ultimoDia } from "./fechas";
import { type CondicionEstadistica, copiarFiltro, type FiltroEditable, filtroVacio, limpiarFiltro, mismoFiltro } from "./filtro";
import { copiarGrupo, plantillaGrupo } from "./grupos_jugadores";
import { anadirGrupoMano, gruposManoGuardados, kMaximoEnFiltro } from "./grupos_mano";
import { filtrosGuardados, guardarFiltro } from "./guardados";
import { modoJuego } from "./modo";
import { numeroCorto } from "./numeros";
import { PanelRapidos } from "./panel_rapidos";
import { textoCondicionTexto, textoFiltro, textoSecuencia } from "./textos_filtro";
import { etiquetaMesa, etiquetaRivales, etiquetaTramo, kMesas, kTramosStack, mesaActiva, ponerMesa, ponerTramoStackEf, tramoStackEf } from "./tramos";

export interface EntradaCatalogoBarra {
  codigo: string;
  nombre: string;
}

export interface PropsBarraFiltros {
  filtro: FiltroEditable;
  onfiltro: (filtro: FiltroEditable) => void;
  estadisticas: readonly EntradaCatalogoBarra[];
  // Requests to the main window.
  onasistente: () => void;
  ongrupoRivales: () => void;
}

type DialogoBarra = "gestor" | "acciones" | "boards" | "gruposMano" | null;

type Cambiar = (cambio: (f: FiltroEditable) => void) => void;

interface PropsColumna {
  filtro: FiltroEditable;
  cambiar: Cambiar;
}

const kEstadosSpot = ["oportunidad", "hecho", "no"] as const;
const etiquetaEstado = (estado: string) => traducir(`filtros.spot.${estado}`);
const textoBound = (v: number | null) => (v === null ? "" : numeroCorto(v).replace(/\s/g, ""));

function StackEfectivo({ filtro, cambiar }: PropsColumna) {
  const medida = useSignal(false);
  const desde = useSignal(textoBound(filtro.stackEfMin));
  const hasta = useSignal(textoBound(filtro.stackEfMax));
  const invalido = useSignal(false);
  const escrito = useRef<[number | null, number | null]>([filtro.stackEfMin, filtro.stackEfMax]);

  // A change that did not come from these fields rebuilds them.
  useEffect(() => {
    const [min, max] = escrito.current;
    if (min === filtro.stackEfMin && max === filtro.stackEfMax) return;
    escrito.current = [filtro.stackEfMin, filtro.stackEfMax];
    medida.value = false;
    desde.value = textoBound(filtro.stackEfMin);
    hasta.value = textoBound(filtro.stackEfMax);
    invalido.value = false;
  }, [filtro.stackEfMin, filtro.stackEfMax]);

  const tramo = tramoStackEf(filtro);
  const eleccion = medida.value || tramo === null ? "medida" : tramo;
  const escribir = (d: string, h: string) => {
    desde.value = d;
    hasta.value = h;
    const bounds = leerStackMedida(d, h);
    invalido.value = bounds === null;
    if (!bounds) return;
    escrito.current = [bounds.min, bounds.max];
    cambiar((f) => {
      f.stackEfMin = bounds.min;
      f.stackEfMax = bounds.max;
    });
  };
  return (
    <Campo titulo={traducir("filtros.stackEf")} ayuda={traducir("filtros.stackEf.ayuda")}>
      <select
        aria-label={traducir("filtros.stackEf")}
        value={eleccion}
        onChange={(e) => {
          const valor = e.currentTarget.value;
          invalido.value = false;
          if (valor === "medida") {
            medida.value = true;
            return;
          }
          medida.value = false;
          cambiar((f) => ponerTramoStackEf(f, valor));
        }}
      >
        <option value="">{traducir("filtros.todos")}</option>
        {kTramosStack.map((t) => (
          <option key={t.valor} value={t.valor}>
            {etiquetaTramo(t.valor)}
          </option>
        ))}
        <option value="medida">{traducir("filtros.stackEf.medida")}</option>
      </select>
      {eleccion === "medida" && (
        <span class="campos-medida">
          <input
            type="text"
            inputMode="decimal"
            size={4}
            aria-label={traducir("filtros.stackEf.desde")}
            placeholder={traducir("filtros.stackEf.desde")}
            aria-invalid={invalido.value}
            value={desde.value}
            onInput={(e) => escribir(e.currentTarget.value, hasta.value)}
          />
          <input
            type="text"
            inputMode="decimal"
            size={4}
            aria-label={traducir("filtros.stackEf.hasta")}
            placeholder={traducir("filtros.stackEf.hasta")}
            title={traducir("filtros.stackEf.hastaAyuda")}
            aria-invalid={invalido.value}
            value={hasta.value}
            onInput={(e) => escribir(desde.value, e.currentTarget.value)}
          />
          bb
        </span>
      )}
    </Campo>
  );
}

function Rivales({ filtro, cambiar, ongrupoRivales }: PropsColumna & { ongrupoRivales: () => void }) {
  const eleccion = filtro.rivalesTipo ?? (filtro.contra ? (filtro.contra.hay ? "con" : "sin") : "todos");
  const elegir = (valor: string) =>
    cambiar((f) => {
      if (valor === "con" || valor === "sin") {
        f.rivalesTipo = null;
        f.contra = { grupo: f.contra ? copiarGrupo(f.contra.grupo) : plantillaGrupo("fishPasivos"), hay: valor === "con" };
        return;
      }
      f.contra = null;
      f.rivalesTipo = (kRivalesTipo as readonly string[]).includes(valor) ? (valor as FiltroEditable["rivalesTipo"]) : null;
    });
  return (
    <Campo titulo={traducir("filtros.rivales")} ayuda={traducir("filtros.rivales.ayuda")}>
      <select aria-label={traducir("filtros.rivales")} value={eleccion} onChange={(e) => elegir(e.currentTarget.value)}>
        <option value="todos">{traducir("filtros.rivales.todos")}</option>
        {kRivalesTipo.map((t) => (
          <option key={t} value={t}>
            {etiquetaRivales(t)}
          </option>
        ))}
        <option value="con">{traducir("filtros.rivales.con")}</option>
        <option value="sin">{traducir("filtros.rivales.sin")}</option>
      </select>
      {filtro.contra && (
        <button type="button" title={traducir("grupo.editar")} onClick={ongrupoRivales}>
          {filtro.contra.grupo.nombre}
        </button>
      )}
    </Campo>
  );
}

function Buyins({ filtro, cambiar }: PropsColumna) {
  const conocidos = useSignal<number[]>([]);
  const abierto = useSignal(false);
  const cargar = () =>
    api.buyinsTorneos().then(
      (r) => (conocidos.value = Array.isArray(r) ? r.filter((b): b is number => Number.isSafeInteger(b) && b >= 0) : []),
      () => (conocidos.value = []),
    );
  useEffect(() => void cargar(), []);
  const lista = listaBuyins(conocidos.value, filtro.buyins);
  if (lista.length === 0) return null;
  const elegidos = [...filtro.buyins].sort((a, b) => a - b);
  const resumen =
    elegidos.length === 0
      ? traducir("filtros.buyin.todos")
      : elegidos.length <= 3
        ? elegidos.map((b) => formatoImporte(b)).join(", ")
        : traducir("filtros.buyin.n", { n: elegidos.length });
  return (
    <Campo titulo={traducir("filtros.buyin")} ayuda={traducir("filtros.buyin.ayuda")}>
      <Desplegable
        abierto={abierto.value}
        onabierto={(a) => {
          abierto.value = a;
          if (a) void cargar();
        }}
        etiqueta={`${traducir("filtros.buyin")}: ${resumen}`}
        boton={`${resumen} ▾`}
      >
        {lista.map((b) => (
          <label key={b}>
            <input type="checkbox" checked={filtro.buyins.includes(b)} onChange={() => cambiar((f) => (f.buyins = alternarBuyin(f.buyins, b)))} />
            {formatoImporte(b)}
          </label>
        ))}
        {elegidos.length > 0 && (
          <button type="button" onClick={() => cambiar((f) => (f.buyins = []))}>
            {traducir("filtros.buyin.quitar")}
          </button>
        )}
      </Desplegable>
    </Campo>
  );
}

function ColumnaMesa(p: PropsColumna & { ongrupoRivales: () => void }) {
  const { filtro, cambiar } = p;
  return (
    <section class="columna-barra" aria-label={traducir("filtros.columna.mesa")}>
      <h3>{traducir("filtros.columna.mesa")}</h3>
      <Campo titulo={traducir("filtros.posicion")}>
        <span class="botones" role="group" aria-label={traducir("filtros.posicion")}>
          {kPosiciones.map((pos) => (
            <button
              key={pos}
              type="button"
              aria-pressed={filtro.posiciones.includes(pos)}
              onClick={() =>
                cambiar((f) => (f.posiciones = f.posiciones.includes(pos) ? f.posiciones.filter((x) => x !== pos) : [...f.posiciones, pos]))
              }
            >
              {pos}
            </button>
          ))}
        </span>
      </Campo>
      <Campo titulo={traducir("filtros.mesa")}>
        <span class="botones" role="group" aria-label={traducir("filtros.mesa")}>
          {kMesas.map((m) => (
            <button key={m.clave} type="button" aria-pressed={mesaActiva(filtro, m)} onClick={() => cambiar((f) => ponerMesa(f, m))}>
              {etiquetaMesa(m)}
            </button>
          ))}
        </span>
      </Campo>
      <StackEfectivo filtro={filtro} cambiar={cambiar} />
      <Rivales filtro={filtro} cambiar={cambiar} ongrupoRivales={p.ongrupoRivales} />
      {modoJuego.actual.value === "torneo" && <Buyins filtro={filtro} cambiar={cambiar} />}
    </section>
  );
}

// Saved hand groups and board categories: the filter's as chips, the others in a picker while the filter has
// room for one more, and the button of their editor.
function Nombrados<T extends { nombre: string }>(p: {
  titulo: string;
  ayuda: string;
  anadir: string;
  enFiltro: readonly T[];
  guardados: readonly T[];
  onquitar: (nombre: string) => void;
  onanadir: (entrada: T) => void;
  editor: string;
  oneditor: () => void;
}) {
  const libres = p.guardados.filter((g) => !p.enFiltro.some((x) => x.nombre === g.nombre));
  return (
    <Campo titulo={p.titulo} ayuda={p.ayuda}>
      {p.enFiltro.map((x) => (
        <Chip key={x.nombre} texto={x.nombre} onquitar={() => p.onquitar(x.nombre)} />
      ))}
      {libres.length > 0 && p.enFiltro.length < kMaximoEnFiltro && (
        <select
          aria-label={p.anadir}
          value=""
          onChange={(e) => {
            const elegida = libres.find((x) => x.nombre === e.currentTarget.value);
            e.currentTarget.value = "";
            if (elegida) p.onanadir(elegida);
          }}
        >
          <option value="">{p.anadir}</option>
          {libres.map((x) => (
            <option key={x.nombre} value={x.nombre}>
              {x.nombre}
            </option>
          ))}
        </select>
      )}
      <button type="button" onClick={p.oneditor}>
        {p.editor}
      </button>
    </Campo>
  );
}

function ColumnaMano({
  filtro,
  cambiar,
  estadisticas,
  onacciones,
  oneditorBoards,
  oneditorGrupos,
}: PropsColumna & {
  estadisticas: readonly EntradaCatalogoBarra[];
  onacciones: () => void;
  oneditorBoards: () => void;
  oneditorGrupos: () => void;
}) {
  const spot = filtro.estadisticas[0] ?? null;
  const ponerEstado = (codigo: string, estado: CondicionEstadistica["estado"]) =>
    cambiar((f) => (f.estadisticas = ponerSpot(f.estadisticas, codigo === "" ? null : { codigo, estado })));
  return (
    <section class="columna-barra" aria-label={traducir("filtros.columna.mano")}>
      <h3>{traducir("filtros.columna.mano")}</h3>
      <Campo titulo={traducir("filtros.spot")}>
        <select aria-label={traducir("filtros.spot")} value={spot?.codigo ?? ""} onChange={(e) => ponerEstado(e.currentTarget.value, spot?.estado ?? "oportunidad")}>
          <option value="">{traducir("filtros.spot.ninguno")}</option>
          {estadisticas.map((e) => (
            <option key={e.codigo} value={e.codigo}>
              {e.nombre}
            </option>
          ))}
        </select>
        <select
          aria-label={traducir("filtros.spot.estado")}
          disabled={!spot}
          value={spot?.estado ?? "oportunidad"}
          onChange={(e) => spot && ponerEstado(spot.codigo, e.currentTarget.value as CondicionEstadistica["estado"])}
        >
          {kEstadosSpot.map((s) => (
            <option key={s} value={s}>
              {etiquetaEstado(s)}
            </option>
          ))}
        </select>
      </Campo>
      <Campo titulo={traducir("acciones.etiqueta")} ayuda={traducir("acciones.ayuda")}>
        {filtro.acciones.map((a, i) => (
          <Chip key={i} texto={textoCondicionAccion(a)} onquitar={() => cambiar((f) => f.acciones.splice(i, 1))} />
        ))}
        <button type="button" onClick={onacciones}>
          {traducir(filtro.acciones.length === 0 ? "acciones.boton" : "acciones.editar")}
        </button>
      </Campo>
      <Nombrados
        titulo={traducir("boards.etiqueta")}
        ayuda={traducir("boards.ayuda")}
        anadir={traducir("boards.anadir")}
        enFiltro={filtro.boards}
        guardados={categoriasBoardGuardadas.senal().value}
        onquitar={(nombre) => cambiar((f) => (f.boards = f.boards.filter((x) => x.nombre !== nombre)))}
        onanadir={(c) => cambiar((f) => (f.boards = anadirCategoriaBoard(f, c)))}
        editor={traducir("boards.boton")}
        oneditor={oneditorBoards}
      />
      <Nombrados
        titulo={traducir("gruposMano.etiqueta")}
        ayuda={traducir("gruposMano.ayuda")}
        anadir={traducir("gruposMano.anadir")}
        enFiltro={filtro.gruposMano}
        guardados={gruposManoGuardados.senal().value}
        onquitar={(nombre) => cambiar((f) => (f.gruposMano = f.gruposMano.filter((x) => x.nombre !== nombre)))}
        onanadir={(g) => cambiar((f) => (f.gruposMano = anadirGrupoMano(f, g)))}
        editor={traducir("gruposMano.boton")}
        oneditor={oneditorGrupos}
      />
      <Campo titulo={traducir("filtros.showdown")}>
        <select
          aria-label={traducir("filtros.showdown")}
          value={filtro.showdown === null ? "" : String(filtro.showdown)}
          onChange={(e) => {
            const v = e.currentTarget.value;
            cambiar((f) => (f.showdown = v === "" ? null : v === "true"));
          }}
        >
          <option value="">{traducir("filtros.todos")}</option>
          <option value="true">{traducir("filtros.si")}</option>
          <option value="false">{traducir("filtros.no")}</option>
        </select>
      </Campo>
    </section>
  );
}

function Fecha({ filtro, cambiar }: PropsColumna) {
  const elegido = useSignal<ModoDia | null>(null);
  const primero = useSignal(filtro.desdeUtc === null ? "" : diaLocal(filtro.desdeUtc));
  const ultimo = useSignal(filtro.hastaUtc === null ? "" : ultimoDia(filtro.hastaUtc));
  const invalido = useSignal(false);
  const escrito = useRef<[number | null, number | null]>([filtro.desdeUtc, filtro.hastaUtc]);

  useEffect(() => {
    const [d, h] = escrito.current;
    if (d === filtro.desdeUtc && h === filtro.hastaUtc) return;
    escrito.current = [filtro.desdeUtc, filtro.hastaUtc];
    primero.value = filtro.desdeUtc === null ? "" : diaLocal(filtro.desdeUtc);
    ultimo.value = filtro.hastaUtc === null ? "" : ultimoDia(filtro.hastaUtc);
    invalido.value = false;
  }, [filtro.desdeUtc, filtro.hastaUtc]);

  const mostrado = modoFechaMostrado(filtro, elegido.value);
  const aplicar = (modo: ModoDia, p: string, u: string) => {
    primero.value = p;
    ultimo.value = u;
    const rango = rangoDias(modo, p, u);
    invalido.value = rango === null && modo === "entre" && p !== "" && u !== "";
    cambiar((f) => {
      f.fechaAtajo = null;
      if (!rango) return;
      f.desdeUtc = rango.desde;
      f.hastaUtc = rango.hasta;
      escrito.current = [rango.desde, rango.hasta];
    });
  };
  const elegir = (valor: string) => {
    invalido.value = false;
    if (esModoDia(valor)) {
      elegido.value = valor;
      aplicar(valor, primero.value, ultimo.value);
      return;
    }
    elegido.value = null;
    cambiar((f) => {
      const atajo = kAtajosFecha.find((a) => a === valor) ?? null;
      f.fechaAtajo = atajo;
      const rango = atajo ? rangoFechaAtajo(atajo) : null;
      f.desdeUtc = rango?.desde ?? null;
      f.hastaUtc = rango?.hasta ?? null;
    });
  };
  const dia = esModoDia(mostrado) ? mostrado : null;
  return (
    <Campo titulo={traducir("filtros.fecha")}>
      <select aria-label={traducir("filtros.fecha")} value={mostrado} onChange={(e) => elegir(e.currentTarget.value)}>
        <option value="">{traducir("filtros.fecha.todas")}</option>
        {kAtajosFecha.map((a) => (
          <option key={a} value={a}>
            {traducir(`filtros.fecha.${a}`)}
          </option>
        ))}
        <option value="dia">{traducir("filtros.fecha.dia")}</option>
        <option value="desde">{traducir("filtros.fecha.desde")}</option>
        <option value="entre">{traducir("filtros.fecha.entre")}</option>
      </select>
      {dia && (
        <span class="campos-fecha">
          <input
            type="date"
            aria-label={traducir(dia === "dia" ? "filtros.fecha.elDia" : "filtros.fecha.primerDia")}
            aria-invalid={invalido.value}
            value={primero.value}
            onChange={(e) => aplicar(dia, e.currentTarget.value, ultimo.value)}
          />
          {dia === "entre" && (
            <input
              type="date"
              aria-label={traducir("filtros.fecha.ultimoDia")}
              aria-invalid={invalido.value}
              min={primero.value || undefined}
              value={ultimo.value}
              onChange={(e) => aplicar(dia, primero.value, e.currentTarget.value)}
            />
          )}
        </span>
      )}
    </Campo>
  );
}

function Marcas({ filtro, cambiar }: PropsColumna) {
  const etiquetas = etiquetasMano.etiquetas.value.lista;
  return (
    <Campo titulo={traducir("marcas.etiqueta")}>
      <select aria-label={traducir("marcas.etiqueta")} value={marcasMostradas(filtro)} onChange={(e) => {
        const v = e.currentTarget.value;
        cambiar((f) => ponerMarcas(f, v));
      }}>
        <option value="todos">{traducir("filtros.todos")}</option>
        <option value="marcadas">{traducir("marcas.soloMarcadas")}</option>
        <option value="nota">{traducir("filtros.conNota")}</option>
        {etiquetas.map((t) => (
          <option key={t.id} value={`etiqueta:${t.id}`}>
            {t.nombre}
          </option>
        ))}
      </select>
    </Campo>
  );
}

function ColumnaActivos({ filtro, cambiar, estadisticas }: PropsColumna & { estadisticas: readonly EntradaCatalogoBarra[] }) {
  const encadenados = filtro.estadisticas.slice(1);
  if (
    encadenados.length + filtro.manos169.length + filtro.secuencias.length + filtro.textos.length === 0 &&
    !filtro.fueraSet
  )
    return null;
  const nombre = (codigo: string) => estadisticas.find((e) => e.codigo === codigo)?.nombre ?? codigo;
  return (
    <section class="columna-barra" aria-label={traducir("filtros.columna.activos")}>
      <h3>{traducir("filtros.columna.activos")}</h3>
      {encadenados.length > 0 && (
        <Campo titulo={traducir("filtros.encadenados")}>
          {encadenados.map((e, i) => (
            <Chip
              key={`${e.codigo}-${i}`}
              texto={`${nombre(e.codigo)}: ${etiquetaEstado(e.estado)}`}
              onquitar={() => cambiar((f) => f.estadisticas.splice(i + 1, 1))}
            />
          ))}
        </Campo>
      )}
      {filtro.manos169.length > 0 && (
        <Campo titulo={traducir("filtros.manos")}>
          {filtro.manos169.map((m) => (
            <Chip key={m} texto={m} onquitar={() => cambiar((f) => (f.manos169 = f.manos169.filter((x) => x !== m)))} />
          ))}
        </Campo>
      )}
      {filtro.fueraSet && (
        <Campo titulo={traducir("filtros.fueraSet")} ayuda={traducir("filtros.fueraSetAyuda")}>
          <Chip texto={filtro.fueraSet.nombre} onquitar={() => cambiar((f) => (f.fueraSet = null))} />
        </Campo>
      )}
      {filtro.secuencias.length > 0 && (
        <Campo titulo={traducir("filtros.secuencia")}>
          {filtro.secuencias.map((s, i) => (
            <Chip key={i} texto={textoSecuencia(s)} onquitar={() => cambiar((f) => f.secuencias.splice(i, 1))} />
          ))}
        </Campo>
      )}
      {filtro.textos.length > 0 && (
        <Campo titulo={traducir("filtros.spotsElegidos")}>
          {filtro.textos.map((t) => (
            <Chip
              key={t.columna}
              texto={textoCondicionTexto(t.columna, t.valores, t.prefijo === true)}
              onquitar={() => cambiar((f) => (f.textos = f.textos.filter((x) => x.columna !== t.columna)))}
            />
          ))}
        </Campo>
      )}
    </section>
  );
}

function FiltrosGuardados({ filtro, onfiltro, ongestionar }: { filtro: FiltroEditable; onfiltro: (f: FiltroEditable) => void; ongestionar: () => void }) {
  const guardados = filtrosGuardados.senal().value;
  const nombre = useSignal<string | null>(null);
  const actual = guardados.find((g) => mismoFiltro(g.filtro, filtro));
  const guardar = () => {
    const texto = (nombre.value ?? "").trim();
    if (texto === "") return;
    guardarFiltro(texto, filtro);
    nombre.value = null;
  };
  return (
    <div class="acciones-barra">
      <select
        aria-label={traducir("filtros.guardados")}
        value={actual?.nombre ?? ""}
        onChange={(e) => {
          const g = guardados.find((x) => x.nombre === e.currentTarget.value);
          if (g) onfiltro(aplicarGuardado(filtro, g.filtro));
        }}
      >
        <option value="">{traducir("filtros.guardados")}</option>
        {guardados.map((g) => (
          <option key={g.nombre} value={g.nombre}>
            {g.nombre}
          </option>
        ))}
      </select>
      {!actual && !filtroVacio(filtro) && nombre.value === null && (
        <button type="button" onClick={() => (nombre.value = "")}>
          {traducir("filtros.guardarComo")}
        </button>
      )}
      {!actual && nombre.value !== null && (
        <span class="guardar-filtro">
          <input
            type="text"
            data-maximo={60}
            aria-label={traducir("filtros.nombreGuardado")}
            placeholder={traducir("filtros.nombreGuardado")}
            value={nombre.value}
            ref={(el) => el?.focus()}
            onInput={(e) => (nombre.value = e.currentTarget.value)}
            onKeyDown={(e) => {
              if (e.key === "Enter") guardar();
              if (e.key === "Escape") nombre.value = null;
            }}
          />
          <button type="button" disabled={nombre.value.trim() === ""} onClick={guardar}>
            {traducir("filtros.guardar")}
          </button>
        </span>
      )}
      <button type="button" onClick={ongestionar}>
        {traducir("filtros.gestionar")}
      </button>
    </div>
  );
}

// A saved filter's conditions with the window's subject.
export function aplicarGuardado(actual: FiltroEditable, guardado: FiltroEditable): FiltroEditable {
  const f = copiarFiltro(guardado);
  f.jugador = actual.jugador;
  f.grupo = actual.grupo ? copiarGrupo(actual.grupo) : null;
  f.alias = actual.alias;
  return f;
}

export function BarraFiltros(p: PropsBarraFiltros) {
  const visible = useSignal(barraVisible.leer());
  const dialogo = useSignal<DialogoBarra>(null);
  useEffect(() => barraVisible.seguir((v) => (visible.value = v)), []);
  useEffect(() => void etiquetasMano.cargarEtiquetas(), []);
  const cambiar: Cambiar = (cambio) => {
    const f = copiarFiltro(p.filtro);
    cambio(f);
    p.onfiltro(f);
  };
  const vacio = filtroVacio(p.filtro);
  const etiquetaBoton = visible.value ? "filtros.plegar" : vacio ? "filtros.desplegar" : "filtros.desplegarActivos";
  const resumen = visible.value ? "" : textoFiltro(p.filtro, p.estadisticas);
  const alternar = () => {
    visible.value = !visible.value;
    barraVisible.guardar(visible.value);
  };
  return (
    <div class={`barra-filtros${visible.value ? "" : " plegada"}`}>
      <button
        type="button"
        class={`alternar-barra${!visible.value && !vacio ? " resaltado" : ""}`}
        title={traducir(etiquetaBoton)}
        aria-label={traducir(etiquetaBoton)}
        onClick={alternar}
      >
        {visible.value ? "▴" : "▾"}
      </button>
      {!visible.value && (
        <button type="button" class="resumen-barra" title={resumen} aria-expanded={false} onClick={alternar}>
          {traducir("filtros.titulo")}: {resumen}
        </button>
      )}
      {visible.value && (
        <div class="contenido-barra" role="region" aria-label={traducir("filtros.titulo")}>
          <ColumnaMesa filtro={p.filtro} cambiar={cambiar} ongrupoRivales={p.ongrupoRivales} />
          <ColumnaMano filtro={p.filtro} cambiar={cambiar} estadisticas={p.estadisticas} onacciones={() => (dialogo.value = "acciones")}
            oneditorBoards={() => (dialogo.value = "boards")}
            oneditorGrupos={() => (dialogo.value = "gruposMano")}
          />
          <section class="columna-barra" aria-label={traducir("filtros.columna.otros")}>
            <h3>{traducir("filtros.columna.otros")}</h3>
            <PanelRapidos filtro={p.filtro} onfiltro={p.onfiltro} />
            <Fecha filtro={p.filtro} cambiar={cambiar} />
            <Marcas filtro={p.filtro} cambiar={cambiar} />
          </section>
          <ColumnaActivos filtro={p.filtro} cambiar={cambiar} estadisticas={p.estadisticas} />
          <div class="laterales-barra">
            <FiltrosGuardados filtro={p.filtro} onfiltro={p.onfiltro} ongestionar={() => (dialogo.value = "gestor")} />
            <button type="button" disabled={vacio} onClick={() => cambiar(limpiarFiltro)}>
              {traducir("filtros.limpiar")}
            </button>
            <button type="button" class="primario" onClick={p.onasistente}>
              {traducir("asistente.boton")}
            </button>
          </div>
        </div>
      )}
      {dialogo.value === "acciones" && (
        <DialogoAcciones
          acciones={p.filtro.acciones}
          oncerrar={() => (dialogo.value = null)}
          onaplicar={(acciones) => {
            dialogo.value = null;
            cambiar((f) => (f.acciones = acciones));
          }}
        />
      )}
      {dialogo.value === "boards" && (
        <EditorBoards
          filtro={p.filtro}
          inicial={p.filtro.boards[p.filtro.boards.length - 1]?.nombre ?? null}
          oncerrar={() => (dialogo.value = null)}
          onfiltrar={(c) => {
            dialogo.value = null;
            cambiar((f) => (f.boards = anadirCategoriaBoard(f, c)));
          }}
        />
      )}
      {dialogo.value === "gruposMano" && (
        <EditorGruposMano
          filtro={p.filtro}
          inicial={p.filtro.gruposMano[p.filtro.gruposMano.length - 1]?.nombre ?? null}
          oncerrar={() => (dialogo.value = null)}
          onfiltrar={(g) => {
            dialogo.value = null;
            cambiar((f) => (f.gruposMano = anadirGrupoMano(f, g)));
          }}
        />
      )}
      {dialogo.value === "gestor" && (
        <GestorFiltros
          filtro={p.filtro}
          estadisticas={p.estadisticas}
          oncerrar={() => (dialogo.value = null)}
          onaplicar={(nombre) => {
            dialogo.value = null;
            const g = filtrosGuardados.leer().find((x) => x.nombre === nombre);
            if (g) p.onfiltro(aplicarGuardado(p.filtro, g.filtro));
          }}
        />
      )}
    </div>
  );
}
