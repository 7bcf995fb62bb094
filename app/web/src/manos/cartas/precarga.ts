// The faces of the shown card set loaded ahead of a long list of cards. The browser builds a document for each
// vector face the first time it is used (milliseconds each, more than the rest of a row): built one per task
// while the list's rows are still on their way, they are ready, and cached, when the rows come.
import { juegoCartas } from "./estilo";
import { kJuegos } from "./juegos";
import type { JuegoCartas } from "./modelo";

// Held for the window's life, so that the browser keeps every face it built.
const caras = new Map<JuegoCartas, HTMLImageElement[]>();

export function precargarCaras(juego: JuegoCartas = juegoCartas.value): void {
  if (caras.has(juego)) return;
  const lista: HTMLImageElement[] = [];
  caras.set(juego, lista);
  const pendientes = Object.values(kJuegos[juego].caras);
  const siguiente = () => {
    const src = pendientes.shift();
    if (src === undefined) return;
    const imagen = new Image();
    imagen.src = src;
    lista.push(imagen);
    setTimeout(siguiente, 0);
  };
  setTimeout(siguiente, 0);
}
