// The windowed list for long tables and lists: only the rows near the view of the scrolling element are
// drawn. Short lists are drawn whole. Every row carries `data-indice` (its index), by which the real row
// height is measured after drawing; until then the given height is used.
import type { RefObject, VNode } from "preact";
import { useEffect, useLayoutEffect, useState } from "preact/hooks";

import { calcularVentana } from "./ventana_lista";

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

export function ListaVentana(p: PropsListaVentana) {
  const [vista, ponerVista] = useState({ desplazado: 0, alto: 0 });
  const [altoFila, ponerAltoFila] = useState(p.altoFila);
  const enVentana = p.total > kFilasSinVentana;

  useEffect(() => {
    const elemento = p.contenedor.current;
    if (!enVentana || !elemento) return;
    const leer = () => ponerVista({ desplazado: elemento.scrollTop, alto: elemento.clientHeight });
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
  // Before the first measure of the view, as many rows as a window's height can show.
  const altoVisible = vista.alto > 0 ? vista.alto : typeof window === "undefined" ? 1000 : window.innerHeight;
  const v = calcularVentana(p.total, altoFila, vista.desplazado, altoVisible, kMargen);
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
