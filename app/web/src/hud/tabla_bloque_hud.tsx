// One block of a player's HUD as a small table of cells, and the popup layout a cell opens, whose blocks are drawn
// as the same tables (nothing opens from inside them).
import "./bloque_hud.css";

import { computed, useSignal } from "@preact/signals";
import type { CSSProperties, JSX } from "preact";
import { useEffect, useMemo, useRef } from "preact/hooks";

import { useCerrarFuera } from "../comun/cerrar_fuera";
import { Icono, type NombreIcono } from "../comun/icono";
import { listaPropias } from "../estadisticas/propias";
import { MenuMarcador } from "../jugadores/marcas/menu_marcador";
import { cuentasNotas } from "../jugadores/notas/estado_notas";
import { traducir } from "../textos";
import { conjuntoHuds } from "./conjunto";
import { cumpleCondiciones, disposicionPopup } from "./consultas_config";
import type { ContextoHud } from "./contexto_hud";
import { datosPopupHud } from "./datos_pagina";
import { abrePopupAlPasar, crearEsperaPopup } from "./espera_popup";
import type { FilaHud } from "./fila_hud";
import { Flotante } from "./flotante";
import type { Bloque, Celda, Disposicion, TipoCelda } from "./modelo";
import { ListaNotasHud, MenuNotaRapidaHud } from "./notas_hud";
import { PopupEstadisticaHud } from "./popup_estadistica_hud";
import { type EntornoCelda, type NombrePropia, nombreEstadistica, textoCelda } from "./texto_celda";
import { celdasDibujadas } from "./tramos";
import { valorCelda } from "./valores";

// Only inside the editor: its selection, grid and pointer hooks; a cell is written "fila,columna".
export interface EditorBloqueHud {
  elegidas?: ReadonlySet<string>;
  rejilla?: boolean;
  onelegir?: (fila: number, columna: number, e: MouseEvent) => void;
  onsobre?: (fila: number, columna: number, e: DragEvent) => void;
  onsoltar?: (fila: number, columna: number, e: DragEvent) => void;
}

export interface PropsTablaBloqueHud {
  bloque: Bloque;
  fila?: FilaHud;
  codigos: readonly string[];
  contexto?: ContextoHud;
  nick: string;
  // Statistic names by code, from the `estadisticas` command.
  nombres?: ReadonlyMap<string, string>;
  editor?: EditorBloqueHud;
}

const kSinNombres: ReadonlyMap<string, string> = new Map();

const nombresPropias = computed<ReadonlyMap<string, NombrePropia>>(
  () => new Map(listaPropias.value.map((p) => [p.id, { nombre: p.nombre, descripcion: p.descripcion }])),
);

function conAlfa(color: string, alfa: number): string {
  const hex = /^#([0-9a-f]{6})$/i.exec(color);
  if (!hex) return color;
  const n = parseInt(hex[1], 16);
  return `rgba(${n >> 16}, ${(n >> 8) & 255}, ${n & 255}, ${alfa})`;
}

// Borders drawn as inner lines, so they never change the cell's size.
function bordesInteriores(celda: Celda): string | undefined {
  const { arriba, derecha, abajo, izquierda } = celda.bordes;
  const g = celda.bordeGrosor;
  const c = celda.bordeColor ?? "#ececec";
  const lineas = [
    arriba && `inset 0 ${g}px 0 0 ${c}`,
    derecha && `inset -${g}px 0 0 0 ${c}`,
    abajo && `inset 0 -${g}px 0 0 ${c}`,
    izquierda && `inset ${g}px 0 0 0 ${c}`,
  ].filter(Boolean);
  return lineas.length > 0 ? lineas.join(", ") : undefined;
}

const kAlinear = { izquierda: "left", centro: "center", derecha: "right" } as const;

// The note cells' own symbols ("✎", "✎▾"), drawn rather than written: the block's monospaced fonts may lack them.
const kIconosNota: Partial<Record<TipoCelda, readonly NombreIcono[]>> = {
  notaMano: ["lapiz"],
  notaJugador: ["lapiz"],
  notaRapida: ["lapiz", "desplegar"],
};

// A note cell without a text of its own starts with its symbols: their icons, then the rest (a count of notes).
function conIconos(celda: Celda, texto: string): JSX.Element | string {
  const iconos = kIconosNota[celda.tipo];
  if (!iconos || celda.texto !== "" || texto === "") return texto;
  return (
    <>
      {iconos.map((nombre) => (
        <Icono key={nombre} nombre={nombre} />
      ))}
      {texto.slice(iconos.length)}
    </>
  );
}

interface PropsPopupDisposicionHud {
  disposicion: Disposicion;
  // A table's context: its `mesa` names the player and carries the popups' design, filter and mode.
  contexto: ContextoHud;
  nick: string;
  nombres?: ReadonlyMap<string, string>;
}

type Estado =
  | { tipo: "cargando" }
  | { tipo: "error"; detalle: string }
  | { tipo: "listo"; codigos: string[]; fila: FilaHud | undefined };

// A popup layout drawn for one player with its own numbers; nothing opens from inside it.
function PopupDisposicionHud({ disposicion, contexto, nick, nombres }: PropsPopupDisposicionHud) {
  const estado = useSignal<Estado>({ tipo: "cargando" });
  const mesa = contexto.mesa;
  const popups = mesa?.popups;

  // Hosts build the context afresh at every redraw (the replayer at every frame of its animations): the request
  // follows what it asks, not the objects that carry it.
  useEffect(() => {
    if (!mesa || !popups) return;
    let vigente = true;
    estado.value = { tipo: "cargando" };
    datosPopupHud(mesa.jugador, popups.config, disposicion, popups.filtro, popups.modo).then(
      ({ codigos, fila }) => {
        if (vigente) estado.value = { tipo: "listo", codigos, fila };
      },
      (e: unknown) => {
        if (vigente) estado.value = { tipo: "error", detalle: e instanceof Error ? e.message : String(e) };
      },
    );
    return () => {
      vigente = false;
    };
  }, [disposicion, mesa?.jugador, popups?.config, popups?.modo, JSON.stringify(popups?.filtro)]);

  const e = estado.value;
  let contenido;
  if (e.tipo === "cargando") contenido = <p class="suave">{traducir("detalle.cargando")}</p>;
  else if (e.tipo === "error") {
    contenido = (
      <p class="pierde" role="alert">
        {traducir("hud.popupError", { detalle: e.detalle })}
      </p>
    );
  } else if (!e.fila) contenido = <p class="suave">{traducir("detalle.sinManos")}</p>;
  else {
    const propio: ContextoHud = { ...contexto, manos: e.fila.manos, mesa: mesa && { ...mesa, popups: undefined } };
    const bloques = disposicion.bloques.filter((b) => cumpleCondiciones(b.condiciones, propio));
    contenido =
      bloques.length === 0 ? (
        <p class="suave">{traducir("hud.popupVacio")}</p>
      ) : (
        <div class="bloques-popup-hud">
          {bloques.map((b) => (
            <TablaBloqueHud
              key={b.id}
              bloque={b}
              fila={e.fila}
              codigos={e.codigos}
              contexto={propio}
              nick={nick}
              nombres={nombres}
            />
          ))}
        </div>
      );
  }
  return <section aria-label={disposicion.nombre}>{contenido}</section>;
}

interface PropsDisposicionAbierta {
  disposicion: Disposicion;
  contexto: ContextoHud;
  nick: string;
  nombres?: ReadonlyMap<string, string>;
  ancla: HTMLElement;
  oncerrar: () => void;
}

// A popup layout opened from a cell: Escape or a press outside it and its cell closes it.
function DisposicionAbierta({ ancla, oncerrar, ...popup }: PropsDisposicionAbierta) {
  const raiz = useRef<HTMLDivElement>(null);
  useCerrarFuera(true, raiz, oncerrar, ancla);
  return (
    <Flotante ancla={ancla} clase="popup-disposicion-hud" raiz={raiz} role="dialog" etiqueta={popup.disposicion.nombre}>
      <PopupDisposicionHud {...popup} />
    </Flotante>
  );
}

// One block of a player's HUD as a small table of cells.
export function TablaBloqueHud({ bloque, fila, codigos, contexto, nick, nombres, editor }: PropsTablaBloqueHud) {
  const mesa = editor ? undefined : contexto?.mesa;
  const notasJugador = mesa ? cuentasNotas.cuentaNotas(mesa.jugador) : 0;
  const popupAuto = conjuntoHuds.value.popupAuto;
  // The cell ("fila,columna") each floating element belongs to.
  const sobrevolada = useSignal<string | null>(null);
  const disposicionAbierta = useSignal<string | null>(null);
  const menuRapida = useSignal<string | null>(null);
  const listaNotas = useSignal<string | null>(null);
  const anclas = useRef(new Map<string, HTMLElement>());
  const espera = useMemo(
    () => crearEsperaPopup<string>((c) => (sobrevolada.value = c), () => disposicionAbierta.value !== null),
    [],
  );
  useEffect(() => () => espera.cerrar(), []);
  // Read here, not in short-circuited branches, so that every change redraws the table.
  const abiertas = {
    sobrevolada: sobrevolada.value,
    disposicion: disposicionAbierta.value,
    menuRapida: menuRapida.value,
    listaNotas: listaNotas.value,
  };
  const entorno: EntornoCelda = {
    vsHeroe: conjuntoHuds.value.vsHeroe,
    nombres: nombres ?? kSinNombres,
    propias: nombresPropias.value,
    notasJugador,
    tieneNotaMano: mesa?.tieneNota ?? false,
  };

  const accionDe = (celda: Celda): (() => void) | undefined => {
    if (!mesa) return undefined;
    switch (celda.tipo) {
      case "notaMano":
        return mesa.abrirNota;
      case "notaJugador":
        return mesa.abrirNotasJugador;
    }
    return undefined;
  };

  const dibujarCelda = (celda: Celda, f: number, columna: number, span: number) => {
    const visible = !contexto || cumpleCondiciones(celda.condiciones, contexto);
    const t = textoCelda(celda, fila, codigos, bloque, contexto, nick, entorno);
    const clave = `${f},${columna}`;
    const rapida = visible && !!mesa && celda.tipo === "notaRapida";
    const accion = visible
      ? rapida
        ? () => {
            listaNotas.value = null;
            menuRapida.value = menuRapida.value === clave ? null : clave;
          }
        : accionDe(celda)
      : undefined;
    const disposicion =
      visible && mesa?.popups && celda.tipo === "stat" ? disposicionPopup(mesa.popups.config, celda.popup) : undefined;
    const conPopup = disposicion !== undefined;
    const alPasar = abrePopupAlPasar(celda, contexto, popupAuto, !!editor);
    const conLista = celda.tipo === "notaJugador" && !!mesa && notasJugador > 0 && visible;
    const clases = ["celda-hud"];
    if (accion) clases.push("con-accion");
    if (accion || conPopup) clases.push("pulsable");
    if (editor?.elegidas?.has(clave)) clases.push("elegida");
    if (editor?.rejilla) clases.push("rejilla");
    const estilo: CSSProperties = {
      background: (celda.colorMarcador && mesa?.colorMarcador) || celda.fondo || undefined,
      color: t.color ?? undefined,
      fontWeight: celda.negrita ? "bold" : undefined,
      fontSize: celda.tamano !== null ? `${celda.tamano}px` : undefined,
      textAlign: kAlinear[celda.alinear],
      boxShadow: bordesInteriores(celda),
      opacity: t.poca ? 0.55 : undefined,
    };
    let ayuda = t.ayuda;
    if (conLista || alPasar || (rapida && abiertas.menuRapida === clave)) ayuda = "";

    let contenido: JSX.Element | string;
    if (celda.tipo === "marcador") {
      contenido =
        mesa && visible ? (
          <MenuMarcador
            jugador={mesa.jugador}
            marcador={mesa.marcador}
            tipo={mesa.tipo === "" ? null : mesa.tipo}
            oncambio={mesa.oncambioMarcador}
          />
        ) : visible ? (
          <Icono nombre="punto" />
        ) : (
          ""
        );
    } else if (t.subrayado) {
      contenido = <u>{t.texto}</u>;
    } else if (t.vs !== null) {
      contenido = (
        <>
          {t.texto}
          <u class="vs-hud">{t.vs}</u>
        </>
      );
    } else {
      contenido = conIconos(celda, t.texto);
    }

    const alPulsar = (e: MouseEvent) => {
      if (editor) {
        editor.onelegir?.(f, columna, e);
        return;
      }
      if (conPopup) {
        e.stopPropagation();
        espera.cerrar();
        disposicionAbierta.value = disposicionAbierta.value === clave ? null : clave;
        return;
      }
      if (!accion) return;
      e.stopPropagation();
      accion();
    };
    const ancla = anclas.current.get(clave);
    return (
      <td
        key={columna}
        colSpan={span > 1 ? span : undefined}
        class={clases.join(" ")}
        style={estilo}
        title={ayuda || undefined}
        ref={(el) => {
          if (el) anclas.current.set(clave, el);
          else anclas.current.delete(clave);
        }}
        onClick={alPulsar}
        onPointerEnter={() => {
          if (alPasar) espera.entrarCelda(clave);
          if (conLista && abiertas.menuRapida === null) listaNotas.value = clave;
        }}
        onPointerLeave={() => {
          if (alPasar) espera.salirCelda();
          if (listaNotas.value === clave) listaNotas.value = null;
        }}
        onDragOver={editor?.onsobre ? (e) => editor.onsobre?.(f, columna, e) : undefined}
        onDrop={editor?.onsoltar ? (e) => editor.onsoltar?.(f, columna, e) : undefined}
      >
        {contenido}
        {ancla && mesa && abiertas.sobrevolada === clave && alPasar && mesa.popups && (
          <Flotante
            ancla={ancla}
            clase="popup-estadistica-hud"
            role="dialog"
            etiqueta={nombreEstadistica(celda.codigo ?? "", entorno).nombre}
            onPointerEnter={espera.entrarPopup}
            onPointerLeave={espera.salirPopup}
          >
            <PopupEstadisticaHud
              jugador={mesa.jugador}
              nick={nick}
              codigo={celda.codigo ?? ""}
              {...nombreEstadistica(celda.codigo ?? "", entorno)}
              valor={valorCelda(celda.codigo ?? "", fila, codigos, bloque.minMuestra)}
              modo={mesa.popups.modo}
              filtro={mesa.popups.filtro}
            />
          </Flotante>
        )}
        {ancla && contexto && disposicion && abiertas.disposicion === clave && (
          <DisposicionAbierta
            disposicion={disposicion}
            contexto={contexto}
            nick={nick}
            nombres={nombres}
            ancla={ancla}
            oncerrar={() => (disposicionAbierta.value = null)}
          />
        )}
        {ancla && mesa && rapida && abiertas.menuRapida === clave && (
          <MenuNotaRapidaHud
            jugador={mesa.jugador}
            handKey={mesa.handKey}
            ancla={ancla}
            oncerrar={() => (menuRapida.value = null)}
          />
        )}
        {ancla && mesa && conLista && abiertas.listaNotas === clave && (
          <ListaNotasHud jugador={mesa.jugador} ancla={ancla} oncerrar={() => (listaNotas.value = null)} />
        )}
      </td>
    );
  };

  return (
    <table
      class="bloque-hud"
      aria-label={bloque.nombre || traducir("hud.bloque")}
      style={{
        background: conAlfa(bloque.fondo, bloque.opacidad),
        borderColor: bloque.borde,
        fontSize: `${bloque.tamano}px`,
      }}
    >
      <tbody>
        {bloque.filas.map((celdas, f) => (
          <tr key={f}>{celdasDibujadas(celdas).map(({ celda, columna, span }) => dibujarCelda(celda, f, columna, span))}</tr>
        ))}
      </tbody>
    </table>
  );
}
