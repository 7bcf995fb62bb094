import "./bloque_hud.css";

import { useSignal } from "@preact/signals";
import { useMemo, useRef } from "preact/hooks";

import { bloquesDeAsiento, ocultoEnAsiento, sitioDeBloque } from "./asiento";
import { codigosHud } from "./consultas_config";
import type { ContextoHud } from "./contexto_hud";
import type { FilaHud } from "./fila_hud";
import type { Bloque, ConfigHud, Sitio } from "./modelo";
import { TablaBloqueHud } from "./tabla_bloque_hud";

export interface PropsAsientoHud {
  config: ConfigHud;
  datos?: FilaHud;
  // The codes the row was fetched with; by default the design's.
  codigos?: readonly string[];
  contexto?: ContextoHud;
  // Players at the table, which picks the layout.
  jugadores?: number;
  nick: string;
  nombres?: ReadonlyMap<string, string>;
  // The blocks one below the other instead of at their offsets (previews without a table).
  enFlujo?: boolean;
  // The seat key, "{asientos}-{pasos}".
  asiento?: string;
  // Offsets and hidden flags changed by the user and not yet saved, by block id.
  sitiosMovidos?: Readonly<Record<string, Sitio>>;
  ocultosPendientes?: Readonly<Record<string, boolean>>;
  // Present only while the host lets the user move blocks, and hide them.
  onmover?: (bloque: string, x: number, y: number) => void;
  onmenu?: (bloque: string, oculto: boolean, x: number, y: number) => void;
}

interface Arrastre {
  bloque: string;
  puntero: number;
  desdeX: number;
  desdeY: number;
  inicio: Sitio;
  sitio: Sitio;
}

function propio<T>(registro: Readonly<Record<string, T>> | undefined, clave: string): T | undefined {
  return registro && Object.hasOwn(registro, clave) ? registro[clave] : undefined;
}

// One player's HUD: the blocks of the layout for this table, placed around his seat (a point of zero size the
// host puts at the seat) or, in flow, one below the other.
export function AsientoHud(p: PropsAsientoHud) {
  const { config, contexto, nick, nombres, asiento, onmover, onmenu } = p;
  const arrastre = useSignal<Arrastre | null>(null);
  // A drag that moved the block swallows the click that ends it, so no cell action runs.
  const recienMovido = useRef(false);
  const codigosDiseno = useMemo(() => codigosHud(config), [config]);
  const codigos = p.codigos ?? codigosDiseno;
  const bloques = bloquesDeAsiento(config, p.jugadores ?? 6, contexto);

  const tabla = (b: Bloque) => (
    <TablaBloqueHud bloque={b} fila={p.datos} codigos={codigos} contexto={contexto} nick={nick} nombres={nombres} />
  );

  if (p.enFlujo) {
    return (
      <div class="asiento-hud en-flujo">
        {bloques.map((b) => (
          <div key={b.id}>{tabla(b)}</div>
        ))}
      </div>
    );
  }

  const terminar = (e: PointerEvent) => {
    const a = arrastre.value;
    if (!a || a.puntero !== e.pointerId) return;
    arrastre.value = null;
    const movido = a.sitio.x !== a.inicio.x || a.sitio.y !== a.inicio.y;
    recienMovido.current = movido;
    if (movido) onmover?.(a.bloque, a.sitio.x, a.sitio.y);
  };

  return (
    <div class="asiento-hud">
      {bloques.map((b) => {
        const oculto = ocultoEnAsiento(b, asiento, propio(p.ocultosPendientes, b.id));
        if (oculto && !onmover) return null;
        const a = arrastre.value?.bloque === b.id ? arrastre.value : null;
        const sitio = sitioDeBloque(b, { asiento, arrastre: a?.sitio, pendiente: propio(p.sitiosMovidos, b.id) });
        const clases = ["sitio-bloque-hud"];
        if (onmover) clases.push("movible");
        if (oculto) clases.push("oculto-aqui");
        return (
          <div
            key={b.id}
            class={clases.join(" ")}
            style={{ left: `${sitio.x}px`, top: `${sitio.y}px` }}
            data-oculto={oculto ? "" : undefined}
            onPointerDown={
              onmover
                ? (e) => {
                    if (e.button !== 0) return;
                    e.preventDefault();
                    recienMovido.current = false;
                    arrastre.value = {
                      bloque: b.id,
                      puntero: e.pointerId,
                      desdeX: e.clientX,
                      desdeY: e.clientY,
                      inicio: sitio,
                      sitio,
                    };
                  }
                : undefined
            }
            onPointerMove={(e) => {
              const actual = arrastre.value;
              if (!actual || actual.bloque !== b.id || actual.puntero !== e.pointerId) return;
              // Taken only once it moves, so a plain click still reaches the cell under the pointer.
              const el = e.currentTarget as HTMLElement;
              if (!el.hasPointerCapture?.(e.pointerId)) el.setPointerCapture?.(e.pointerId);
              arrastre.value = {
                ...actual,
                sitio: {
                  x: actual.inicio.x + e.clientX - actual.desdeX,
                  y: actual.inicio.y + e.clientY - actual.desdeY,
                },
              };
            }}
            onPointerUp={terminar}
            onPointerCancel={terminar}
            onClickCapture={(e) => {
              if (!recienMovido.current) return;
              recienMovido.current = false;
              e.stopPropagation();
            }}
            onContextMenu={
              onmenu
                ? (e) => {
                    e.preventDefault();
                    const caja = (e.currentTarget as HTMLElement).getBoundingClientRect();
                    const conPuntero = e.clientX !== 0 || e.clientY !== 0;
                    onmenu(
                      b.id,
                      oculto,
                      conPuntero ? e.clientX : caja.left + caja.width / 2,
                      conPuntero ? e.clientY : caja.bottom,
                    );
                  }
                : undefined
            }
          >
            {tabla(b)}
          </div>
        );
      })}
    </div>
  );
}
