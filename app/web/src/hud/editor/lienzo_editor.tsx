// The editor canvas: the seat plate of the example player and the blocks of the layout on view around it,
// zoomed and panned; blocks move by their handles, palette items drop onto cells.
import { useSignal } from "@preact/signals";
import { useRef } from "preact/hooks";

import { Icono } from "../../comun/icono";
import { traducir } from "../../textos";
import type { FilaHud } from "../fila_hud";
import type { Bloque } from "../modelo";
import { TablaBloqueHud } from "../tabla_bloque_hud";
import { claveCasilla, type Casilla, type Seleccion } from "./seleccion";
import { esArrastre, type VistaLienzo, zoomRueda } from "./lienzo";

// The seat anchor, just below the centre of the plate.
const kAnclaY = 18;

export interface PropsLienzo {
  bloques: readonly Bloque[];
  sel: Seleccion;
  elegidas: readonly Casilla[];
  fila: FilaHud;
  codigos: readonly string[];
  nick: string;
  nombres: ReadonlyMap<string, string>;
  rejilla: boolean;
  vista: VistaLienzo;
  alVista: (v: VistaLienzo) => void;
  alElegirCasilla: (bloque: string, casilla: Casilla, e: MouseEvent) => void;
  alElegirBloque: (bloque: string) => void;
  alSoltar: (bloque: string, casilla: Casilla, e: DragEvent) => void;
  alMover: (bloque: string, x: number, y: number) => void;
  alDeseleccionar: () => void;
  // Told when a block drag starts and ends (Escape and undo wait for it).
  alArrastrarBloque: (si: boolean) => void;
}

interface ArrastreBloque {
  id: string;
  inicioX: number;
  inicioY: number;
  x: number;
  y: number;
}

export function LienzoEditor(p: PropsLienzo) {
  const lienzo = useRef<HTMLDivElement>(null);
  const movido = useSignal<{ id: string; x: number; y: number } | null>(null);
  const elegidas = new Set(p.elegidas.map(claveCasilla));

  // Pan: the middle button anywhere, or the main button on the bare canvas; a press without a drag deselects.
  const alPulsar = (e: PointerEvent) => {
    const desnudo = e.target === lienzo.current || (e.target as HTMLElement).closest(".editor-hud-bloque") === null;
    if (!(e.button === 1 || (e.button === 0 && desnudo))) return;
    const inicio = { x: e.clientX, y: e.clientY, vista: p.vista };
    let arrastrado = false;
    const mover = (m: PointerEvent) => {
      const dx = m.clientX - inicio.x;
      const dy = m.clientY - inicio.y;
      if (!arrastrado && !esArrastre(dx, dy)) return;
      arrastrado = true;
      p.alVista({ ...inicio.vista, x: inicio.vista.x + dx, y: inicio.vista.y + dy });
    };
    const soltar = () => {
      window.removeEventListener("pointermove", mover);
      window.removeEventListener("pointerup", soltar);
      if (!arrastrado && e.button === 0) p.alDeseleccionar();
    };
    window.addEventListener("pointermove", mover);
    window.addEventListener("pointerup", soltar);
    if (e.button === 1) e.preventDefault();
  };

  const alRueda = (e: WheelEvent) => {
    e.preventDefault();
    const caja = lienzo.current?.getBoundingClientRect();
    if (!caja) return;
    p.alVista(zoomRueda(p.vista, e.deltaY, e.clientX - caja.left, e.clientY - caja.top, caja.width));
  };

  // A block follows the pointer divided by the zoom; on release, when it moved, its place is stored once.
  const alPulsarAsa = (e: PointerEvent, b: Bloque) => {
    if (e.button !== 0) return;
    e.stopPropagation();
    p.alElegirBloque(b.id);
    const zoom = p.vista.zoom;
    const a: ArrastreBloque = { id: b.id, inicioX: e.clientX, inicioY: e.clientY, x: b.x, y: b.y };
    let arrastrado = false;
    p.alArrastrarBloque(true);
    const mover = (m: PointerEvent) => {
      const dx = m.clientX - a.inicioX;
      const dy = m.clientY - a.inicioY;
      if (!arrastrado && !esArrastre(dx, dy)) return;
      arrastrado = true;
      movido.value = { id: a.id, x: a.x + Math.round(dx / zoom), y: a.y + Math.round(dy / zoom) };
    };
    const soltar = () => {
      window.removeEventListener("pointermove", mover);
      window.removeEventListener("pointerup", soltar);
      window.removeEventListener("pointercancel", soltar);
      const fin = movido.value;
      movido.value = null;
      p.alArrastrarBloque(false);
      if (arrastrado && fin) p.alMover(fin.id, fin.x, fin.y);
    };
    window.addEventListener("pointermove", mover);
    window.addEventListener("pointerup", soltar);
    window.addEventListener("pointercancel", soltar);
  };

  return (
    <div class="editor-hud-lienzo" ref={lienzo} onPointerDown={alPulsar} onWheel={alRueda} onAuxClick={(e) => e.preventDefault()}>
      <div
        class="editor-hud-contenido"
        style={{ transform: `translate(${p.vista.x}px, ${p.vista.y}px) scale(${p.vista.zoom})` }}
      >
        <div class="editor-hud-placa">
          <b>{p.nick}</b>
          <span>1.500</span>
        </div>
        {p.bloques.map((b) => {
          const sitio = movido.value?.id === b.id ? movido.value : b;
          const elegido = p.sel.bloque === b.id;
          const nombre = b.nombre || traducir("hud.bloque");
          return (
            <div
              key={b.id}
              class={"editor-hud-bloque" + (elegido ? " elegido" : "")}
              style={{ left: `${sitio.x}px`, top: `${kAnclaY + sitio.y}px` }}
            >
              <button
                type="button"
                class="editor-hud-asa"
                title={traducir("hud.moverBloque")}
                aria-pressed={elegido && p.elegidas.length === 0}
                onPointerDown={(e) => alPulsarAsa(e, b)}
                onClick={() => p.alElegirBloque(b.id)}
              >
                <Icono nombre="asa" /> {nombre}
              </button>
              <TablaBloqueHud
                bloque={b}
                fila={p.fila}
                codigos={p.codigos}
                nick={p.nick}
                nombres={p.nombres}
                editor={{
                  elegidas: elegido ? elegidas : undefined,
                  rejilla: p.rejilla,
                  onelegir: (fila, columna, e) => p.alElegirCasilla(b.id, { fila, columna }, e),
                  onsobre: (_fila, _columna, e) => e.preventDefault(),
                  onsoltar: (fila, columna, e) => {
                    e.preventDefault();
                    p.alSoltar(b.id, { fila, columna }, e);
                  },
                }}
              />
            </div>
          );
        })}
      </div>
    </div>
  );
}
