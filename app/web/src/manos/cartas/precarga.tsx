// The faces of a vector card set drawn once as one bitmap sheet at one height, for a long list of cards. The
// browser paints a vector face by building a document for it and recording its drawing at every place it is
// shown (a page of hands shows some 700); a bitmap is decoded once and then only copied. As one sheet named by
// a style rule, a card that shows another face changes its class, where an image would change its address and
// be looked up again as a resource. The sheet is drawn while the list's rows are on their way; until it is
// whole the cards show the vector faces.
import { claseHoja, claveMapa, celdaHoja, guardarHoja, hojaDibujada, kVectoriales, reglasHoja } from "./caras_mapa";
import { kJuegos } from "./juegos";
import { type JuegoCartas, kPalos, kProporcion, kRangos } from "./modelo";

const empezados = new Set<string>();

const pixeles = (alto: number) => Math.round(alto * window.devicePixelRatio);

// The class of the sheet of `juego` for cards `alto` pixels high on this screen, once drawn; else null.
export function hojaEnMapa(juego: JuegoCartas, alto: number): string | null {
  const p = pixeles(alto);
  return hojaDibujada(juego, p) ? claseHoja(juego, p) : null;
}

export function precargarCaras(juego: JuegoCartas, alto: number): void {
  const altoPx = pixeles(alto);
  const id = claveMapa(juego, altoPx);
  if (!kVectoriales.has(juego) || empezados.has(id)) return;
  empezados.add(id);
  const anchoPx = Math.round(altoPx * kProporcion);
  const lienzo = document.createElement("canvas");
  lienzo.width = anchoPx * kRangos.length;
  lienzo.height = altoPx * kPalos.length;
  const contexto = lienzo.getContext("2d");
  if (!contexto) return;
  // Every face is read at once; then all are drawn in one task, so that the sheet is whole before the rows
  // come and the cards change drawings at most once.
  const caras = Object.entries(kJuegos[juego].caras).map(([codigo, src]) => {
    const imagen = new Image();
    imagen.src = src;
    return { codigo, imagen };
  });
  // A face the browser cannot draw leaves the set on its vector faces.
  void Promise.all(caras.map((c) => c.imagen.decode())).then(() => {
    for (const { codigo, imagen } of caras) {
      const { columna, fila } = celdaHoja(codigo);
      contexto.drawImage(imagen, columna * anchoPx, fila * altoPx, anchoPx, altoPx);
    }
    const estilo = document.createElement("style");
    estilo.textContent = reglasHoja(claseHoja(juego, altoPx), lienzo.toDataURL("image/png"), anchoPx, altoPx, window.devicePixelRatio);
    document.head.append(estilo);
    guardarHoja(juego, altoPx);
  }, () => undefined);
}
