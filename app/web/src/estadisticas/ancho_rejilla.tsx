// Sizes the hand grid to the room it has: measured again when the window, an ancestor or an element before it
// changes size.
import type { RefObject } from "preact";
import { useLayoutEffect, useState } from "preact/hooks";

import { anchoRejilla } from "./matriz";

function ancestroDesplazable(elemento: HTMLElement): HTMLElement | null {
  for (let e = elemento.parentElement; e; e = e.parentElement) {
    const { overflowY } = getComputedStyle(e);
    if ((overflowY === "auto" || overflowY === "scroll") && e !== document.documentElement) return e;
  }
  return null;
}

function anchoInterior(elemento: HTMLElement): number {
  const estilo = getComputedStyle(elemento);
  return elemento.clientWidth - parseFloat(estilo.paddingLeft) - parseFloat(estilo.paddingRight);
}

// The grid's width in pixels, or null before it is first measured (the style sheet's width holds until then).
export function useAnchoRejilla(rejilla: RefObject<HTMLElement | null>): number | null {
  const [ancho, ponerAncho] = useState<number | null>(null);
  useLayoutEffect(() => {
    const elemento = rejilla.current;
    if (!elemento || typeof ResizeObserver === "undefined") return;
    const desplazable = ancestroDesplazable(elemento);
    const medir = () => {
      const arriba = elemento.getBoundingClientRect().top;
      // The room below the grid's place in the content, whatever the scroll position.
      const libre = desplazable
        ? desplazable.clientHeight - (arriba - desplazable.getBoundingClientRect().top - desplazable.clientTop + desplazable.scrollTop)
        : window.innerHeight - (arriba + window.scrollY);
      const padre = elemento.parentElement;
      ponerAncho(anchoRejilla(padre ? anchoInterior(padre) : window.innerWidth, libre));
    };
    medir();
    const observador = new ResizeObserver(medir);
    for (let e: HTMLElement | null = elemento; e && e !== desplazable; e = e.parentElement) {
      if (e !== elemento) observador.observe(e);
      for (let antes = e.previousElementSibling; antes; antes = antes.previousElementSibling) observador.observe(antes);
    }
    if (desplazable) observador.observe(desplazable);
    window.addEventListener("resize", medir);
    return () => {
      observador.disconnect();
      window.removeEventListener("resize", medir);
    };
  }, [rejilla]);
  return ancho;
}
