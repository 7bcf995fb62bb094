import "./bloque_hud.css";

import { computed } from "@preact/signals";
import type { CSSProperties, JSX } from "preact";

import { listaPropias } from "../estadisticas/propias";
import { MenuMarcador } from "../jugadores/marcas/MenuMarcador";
import { cuentasNotas } from "../jugadores/notas/estado_notas";
import { traducir } from "../textos";
import { conjuntoHuds } from "./conjunto";
import { cumpleCondiciones, disposicionPopup } from "./consultas_config";
import type { FilaHud } from "./fila_hud";
import type { Bloque, Celda, ContextoHud } from "./modelo";
import { type EntornoCelda, type NombrePropia, textoCelda } from "./texto_celda";
import { celdasDibujadas } from "./tramos";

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

// One block of a player's HUD as a small table of cells.
export function TablaBloqueHud({ bloque, fila, codigos, contexto, nick, nombres, editor }: PropsTablaBloqueHud) {
  const mesa = editor ? undefined : contexto?.mesa;
  const notasJugador = mesa ? cuentasNotas.cuentaNotas(mesa.jugador) : 0;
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
  const abrePopupDisposicion = (celda: Celda) =>
    celda.tipo === "stat" && !!mesa?.popups && disposicionPopup(mesa.popups.config, celda.popup) !== undefined;

  const dibujarCelda = (celda: Celda, f: number, columna: number, span: number) => {
    const visible = !contexto || cumpleCondiciones(celda.condiciones, contexto);
    const t = textoCelda(celda, fila, codigos, bloque, contexto, nick, entorno);
    const accion = visible ? accionDe(celda) : undefined;
    const conPopup = visible && abrePopupDisposicion(celda);
    const clave = `${f},${columna}`;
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
    if (celda.tipo === "notaJugador" && mesa && notasJugador > 0) ayuda = "";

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
          "●"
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
      contenido = t.texto;
    }

    const alPulsar = (e: MouseEvent) => {
      if (editor) {
        editor.onelegir?.(f, columna, e);
        return;
      }
      if (!accion) return;
      e.stopPropagation();
      accion();
    };
    return (
      <td
        key={columna}
        colSpan={span > 1 ? span : undefined}
        class={clases.join(" ")}
        style={estilo}
        title={ayuda || undefined}
        onClick={alPulsar}
        onDragOver={editor?.onsobre ? (e) => editor.onsobre?.(f, columna, e) : undefined}
        onDrop={editor?.onsoltar ? (e) => editor.onsoltar?.(f, columna, e) : undefined}
      >
        {contenido}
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
