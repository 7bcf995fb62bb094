import { useSignal } from "@preact/signals";
import { type ComponentChildren, createPortal, type RefObject } from "preact";
import { useLayoutEffect, useRef } from "preact/hooks";

import { colocarFlotante } from "./colocar";

interface Props {
  ancla: HTMLElement;
  clase: string;
  children: ComponentChildren;
  raiz?: RefObject<HTMLDivElement | null>;
  role?: "dialog" | "menu" | "tooltip";
  etiqueta?: string;
  onPointerEnter?: () => void;
  onPointerLeave?: () => void;
}

// A popup or menu beside its cell, drawn on the page's body so that no table's clipping or scaling reaches it,
// and placed again whenever its size or the window's changes.
export function Flotante({ ancla, clase, children, raiz, role, etiqueta, onPointerEnter, onPointerLeave }: Props) {
  const propia = useRef<HTMLDivElement>(null);
  const caja = raiz ?? propia;
  const sitio = useSignal<{ izquierda: number; arriba: number } | null>(null);

  useLayoutEffect(() => {
    const colocar = () => {
      const el = caja.current;
      if (!el) return;
      const r = ancla.getBoundingClientRect();
      sitio.value = colocarFlotante(
        { izquierda: r.left, arriba: r.top, abajo: r.bottom },
        { ancho: el.offsetWidth, alto: el.offsetHeight },
        { ancho: window.innerWidth, alto: window.innerHeight },
      );
    };
    colocar();
    const observador = typeof ResizeObserver === "function" ? new ResizeObserver(colocar) : null;
    if (caja.current) observador?.observe(caja.current);
    window.addEventListener("resize", colocar);
    return () => {
      observador?.disconnect();
      window.removeEventListener("resize", colocar);
    };
  }, [ancla]);

  const s = sitio.value;
  return createPortal(
    <div
      ref={caja}
      class={`flotante-hud ${clase}`}
      role={role}
      aria-label={etiqueta}
      style={{ left: `${s?.izquierda ?? 0}px`, top: `${s?.arriba ?? 0}px`, visibility: s ? undefined : "hidden" }}
      onPointerEnter={onPointerEnter}
      onPointerLeave={onPointerLeave}
    >
      {children}
    </div>,
    document.body,
  );
}
