// The windowed list for long tables and lists: only the rows near the view of the scrolling element are
// drawn. Short lists are drawn whole. Every row carries `data-indice` (its index), by which the real row
// height is measured after drawing; until then the given height is used.
import type { RefObject, VNode } from "preact";
import { useLayoutEffect, useRef, useState } from "preact/hooks";

import { calcularVentana, type VentanaLista } from "./ventana_lista";

// Up to this many rows nothing is left out.
export const kFilasSinVentana = 100;
const kMargen = 20;

export interface PropsListaVentana {
  total: number;
  // The element that scrolls (its height limited by its style); the rows' parent lies inside it.
  contenedor: RefObject<HTMLElement | null>;
  altoFila: number;
  fila: (indice: number) => VNode;
  // A spacer of that height, of the list's own kind (a row in a table body, a block in a list).
  hueco: (alto: number) => VNode;
}

// The view's height until it is first measured: as many rows as a window's height can show.
const altoVisible = (alto: number) => (alto > 0 ? alto : typeof window === "undefined" ? 1000 : window.innerHeight);

export function ListaVentana(p: PropsListaVentana) {
  // The scroll position is read on every scroll event but drawn only when it changes which rows are drawn.
  const vista = useRef({ desplazado: 0, alto: 0 });
  const dibujada = useRef<VentanaLista | null>(null);
  const [, redibujar] = useState(0);
  const [altoFila, ponerAltoFila] = useState(p.altoFila);
  const medidas = useRef({ total: p.total, altoFila });
  medidas.current = { total: p.total, altoFila };
  const enVentana = p.total > kFilasSinVentana;

  // The view is read before the first paint, in the same pass as the row height below: a list mounts in at
  // most two draws, the second only when the measures move its window, and the browser paints once.
  useLayoutEffect(() => {
    const elemento = p.contenedor.current;
    if (!enVentana || !elemento) return;
    const leer = () => {
      vista.current = { desplazado: elemento.scrollTop, alto: elemento.clientHeight };
      const { total, altoFila: alto } = medidas.current;
      const v = calcularVentana(total, alto, vista.current.desplazado, altoVisible(vista.current.alto), kMargen);
      const antes = dibujada.current;
      if (antes && antes.desde === v.desde && antes.hasta === v.hasta) return;
      redibujar((n) => n + 1);
    };
    leer();
    elemento.addEventListener("scroll", leer, { passive: true });
    const observador = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(leer);
    observador?.observe(elemento);
    return () => {
      elemento.removeEventListener("scroll", leer);
      observador?.disconnect();
    };
  }, [enVentana, p.contenedor]);

  useLayoutEffect(() => {
    if (!enVentana) return;
    const medida = p.contenedor.current?.querySelector<HTMLElement>("[data-indice]")?.getBoundingClientRect().height;
    if (medida && Math.abs(medida - altoFila) > 0.5) ponerAltoFila(medida);
  });

  if (!enVentana) return <>{Array.from({ length: p.total }, (_, i) => p.fila(i))}</>;
  const v = calcularVentana(p.total, altoFila, vista.current.desplazado, altoVisible(vista.current.alto), kMargen);
  dibujada.current = v;
  const filas: VNode[] = [];
  for (let i = v.desde; i < v.hasta; i++) filas.push(p.fila(i));
  return (
    <>
      {v.altoAntes > 0 && p.hueco(v.altoAntes)}
      {filas}
      {v.altoDespues > 0 && p.hueco(v.altoDespues)}
    </>
  );
}
