// The faces of a vector card set drawn once as one bitmap sheet at one height, for a long list of cards. The
// browser paints a vector face by building a document for it and recording its drawing at every place it is
// shown (a page of hands shows some 700); a bitmap is decoded once and then only copied. As one sheet named by
// a style rule, a card that shows another face changes its class, where an image would change its address and
// be looked up again as a resource. The sheet is drawn while the window is idle, one face per task, so that
// neither a click nor an answer waits behind it; until it is whole the cards show the vector faces.
import { enReposo } from "../en_reposo";
import { claseHoja, claveMapa, celdaHoja, guardarHoja, hojaDibujada, kVectoriales, reglasHoja } from "./caras_mapa";
import { kJuegos } from "./juegos";
import { type JuegoCartas, kPalos, kProporcion, kRangos } from "./modelo";

const empezados = new Set<string>();
const leidas: HTMLImageElement[] = [];

const pixeles = (alto: number) => Math.round(alto * window.devicePixelRatio);

// The class of the sheet of `juego` for cards `alto` pixels high on this screen, once drawn; else null.
export function hojaEnMapa(juego: JuegoCartas, alto: number): string | null {
  const p = pixeles(alto);
  return hojaDibujada(juego, p) ? claseHoja(juego, p) : null;
}

// Starts the sheet of `juego` at `alto` unless it is drawn or being drawn. Gives back the cancellation for the
// view that asked when it goes away: a sheet left half drawn is started again by the next one that asks.
export function precargarCaras(juego: JuegoCartas, alto: number): () => void {
  const nada = (): void => undefined;
  const altoPx = pixeles(alto);
  const id = claveMapa(juego, altoPx);
  if (!kVectoriales.has(juego) || empezados.has(id)) return nada;
  empezados.add(id);
  const anchoPx = Math.round(altoPx * kProporcion);
  const lienzo = document.createElement("canvas");
  lienzo.width = anchoPx * kRangos.length;
  lienzo.height = altoPx * kPalos.length;
  const contexto = lienzo.getContext("2d");
  if (!contexto) return nada;
  let cancelada = false;
  let dejar: () => void = nada;
  const caras = Object.entries(kJuegos[juego].caras);
  // The sheet is read as an image first and that image kept: the list's first cards find it loaded and
  // decoded instead of reading it in the middle of their style.
  const terminar = () => {
    const direccion = lienzo.toDataURL("image/png");
    const hoja = new Image();
    hoja.src = direccion;
    hoja.decode().then(() => {
      if (cancelada) return;
      leidas.push(hoja);
      const estilo = document.createElement("style");
      estilo.textContent = reglasHoja(claseHoja(juego, altoPx), direccion, anchoPx, altoPx, window.devicePixelRatio);
      document.head.append(estilo);
      guardarHoja(juego, altoPx);
    }, () => undefined);
  };
  // A face is read (its document built) and drawn in a task of its own. A face the browser cannot draw leaves
  // the set on its vector faces.
  const dibujar = (n: number) => {
    if (n === caras.length) return terminar();
    const [codigo, src] = caras[n];
    const imagen = new Image();
    imagen.src = src;
    imagen.decode().then(() => {
      if (cancelada) return;
      const { columna, fila } = celdaHoja(codigo);
      contexto.drawImage(imagen, columna * anchoPx, fila * altoPx, anchoPx, altoPx);
      dejar = enReposo(() => dibujar(n + 1));
    }, () => undefined);
  };
  dejar = enReposo(() => dibujar(0));
  return () => {
    if (cancelada) return;
    cancelada = true;
    dejar();
    if (!hojaDibujada(juego, altoPx)) empezados.delete(id);
  };
}
