// The windowed list for long tables and lists: only the rows near the view of the scrolling element are
// drawn. Short lists are drawn whole, unless the list asks to be windowed at any length. Every row carries
// `data-indice` (its index), by which the real row height is measured after drawing; until then the given
// height is used.
import type { RefObject, VNode } from "preact";
import { useLayoutEffect, useRef, useState } from "preact/hooks";

import { calcularVentana, type VentanaLista } from "./ventana_lista";

// Up to this many rows nothing is left out.
export const kFilasSinVentana = 100;
// Rows drawn beyond each edge of the view: enough for a scroll step to find them drawn, few enough that a
// re-sort (which redraws every drawn row) stays short. The first draw leaves them out: they are added in the
// next frame (or at the first scroll), so that the first paint lays out only the rows in view.
const kMargen = 6;

export interface PropsListaVentana {
  total: number;
  // The element that scrolls (its height limited by its style); the rows' parent lies inside it.
  contenedor: RefObject<HTMLElement | null>;
  altoFila: number;
  fila: (indice: number) => VNode;
  // A spacer of that height, of the list's own kind (a row in a table body, a block in a list).
  hueco: (alto: number) => VNode;
  // Windowed whatever its length: for rows costly enough that even a hundred of them take too long to lay out.
  siempreEnVentana?: boolean;
  // A new value takes the list back to its top and, as at its first draw, draws only the rows in view until
  // that frame is painted: a list whose rows are all replaced at once (a page turn).
  inicio?: unknown;
}

// The spacer of a windowed table body: one row across its `columnas` columns.
export const huecoTabla = (columnas: number) => (alto: number) => (
  <tr aria-hidden="true" class="hueco-ventana" style={{ height: `${alto}px` }}>
    <td colSpan={columnas} />
  </tr>
);

// The view's height when the scrolling element has none (not laid out): as many rows as a window's height can show.
const altoVisible = (alto: number) => (alto > 0 ? alto : typeof window === "undefined" ? 1000 : window.innerHeight);

// The most a scrolling element capped by a pixel max-height can show, read from its style alone; else null.
function altoMaximo(elemento: HTMLElement): number | null {
  const maximo = getComputedStyle(elemento).maxHeight;
  return maximo.endsWith("px") ? parseFloat(maximo) : null;
}

interface Vista {
  desplazado: number;
  alto: number;
}

export function ListaVentana(p: PropsListaVentana) {
  // The scroll position is read on every scroll event but drawn only when it changes which rows are drawn.
  // Null until the view is first read.
  const vista = useRef<Vista | null>(null);
  const margen = useRef(0);
  const dibujada = useRef<VentanaLista | null>(null);
  const [, redibujar] = useState(0);
  const [altoFila, ponerAltoFila] = useState(p.altoFila);
  const medidas = useRef({ total: p.total, altoFila });
  medidas.current = { total: p.total, altoFila };
  const enVentana = p.siempreEnVentana === true || p.total > kFilasSinVentana;
  // Set by the mounted list: puts the margins back in the frame after the one being drawn.
  const margenTrasPintar = useRef<(() => void) | null>(null);
  const inicio = useRef(p.inicio);
  const alInicio = inicio.current !== p.inicio;
  if (alInicio) {
    inicio.current = p.inicio;
    margen.current = 0;
    if (vista.current) vista.current = { desplazado: 0, alto: vista.current.alto };
  }

  // Back to the top before the effect below reads the view, should it run again in the same pass.
  useLayoutEffect(() => {
    if (!alInicio) return;
    const elemento = p.contenedor.current;
    if (elemento && elemento.scrollTop !== 0) elemento.scrollTop = 0;
    margenTrasPintar.current?.();
  }, [p.inicio]);

  // A long list mounts without rows and reads its view before the first paint, in the same pass as the row
  // height below: the rows in view are drawn and laid out once, and the browser paints once. (Rows drawn for a
  // guessed view would be laid out, then drawn again and laid out again.) The margins follow that paint.
  // A scrolling element capped by a pixel max-height is taken at its top and full height from its style,
  // without laying out the rows-less list; the real view, read once the rows are laid out, draws again only
  // when that took rows out of view.
  useLayoutEffect(() => {
    const elemento = p.contenedor.current;
    if (!enVentana) return;
    const leer = () => {
      vista.current = elemento ? { desplazado: elemento.scrollTop, alto: elemento.clientHeight } : { desplazado: 0, alto: 0 };
      const { total, altoFila: alto } = medidas.current;
      const v = calcularVentana(total, alto, vista.current.desplazado, altoVisible(vista.current.alto), margen.current);
      const antes = dibujada.current;
      if (antes && antes.desde === v.desde && antes.hasta === v.hasta) return;
      // Before the margins, more rows than the view needs stay until the margins are drawn.
      if (antes && margen.current === 0 && antes.desde <= v.desde && antes.hasta >= v.hasta) return;
      redibujar((n) => n + 1);
    };
    const conMargen = () => {
      margen.current = kMargen;
      leer();
    };
    // The margins in the frame after the paint, from its callbacks rather than a task between the two:
    // whatever follows that paint (a key, an answer) does not wait behind them.
    let marco = 0;
    margenTrasPintar.current = () => {
      cancelAnimationFrame(marco);
      marco = requestAnimationFrame(() => (marco = requestAnimationFrame(conMargen)));
    };
    const maximo = vista.current === null && elemento ? altoMaximo(elemento) : null;
    if (maximo === null) leer();
    else {
      vista.current = { desplazado: 0, alto: maximo };
      redibujar((n) => n + 1);
    }
    margenTrasPintar.current();
    elemento?.addEventListener("scroll", conMargen, { passive: true });
    const observador = typeof ResizeObserver === "undefined" || !elemento ? null : new ResizeObserver(leer);
    if (elemento) observador?.observe(elemento);
    return () => {
      margenTrasPintar.current = null;
      cancelAnimationFrame(marco);
      elemento?.removeEventListener("scroll", conMargen);
      observador?.disconnect();
    };
  }, [enVentana, p.contenedor]);

  useLayoutEffect(() => {
    if (!enVentana) return;
    const medida = p.contenedor.current?.querySelector<HTMLElement>("[data-indice]")?.getBoundingClientRect().height;
    if (medida && Math.abs(medida - altoFila) > 0.5) ponerAltoFila(medida);
  });

  if (!enVentana) return <>{Array.from({ length: p.total }, (_, i) => p.fila(i))}</>;
  const v = vista.current
    ? calcularVentana(p.total, altoFila, vista.current.desplazado, altoVisible(vista.current.alto), margen.current)
    : calcularVentana(p.total, altoFila, 0, 0, 0);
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
