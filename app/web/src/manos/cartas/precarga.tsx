// The faces of a vector card set drawn once as bitmaps at one height, for a long list of cards. The browser
// paints a vector face by building a document for it and recording its drawing at every place it is shown
// (a page of hands shows some 700); a bitmap is decoded once and then only copied. The faces are drawn while the
// list's rows are on their way; until the whole set is drawn the cards show the vector faces.
import { carasGuardadas, claveMapa, guardarCaras, kVectoriales } from "./caras_mapa";
import { kJuegos } from "./juegos";
import { type JuegoCartas, kProporcion } from "./modelo";

const empezados = new Set<string>();

const pixeles = (alto: number) => Math.round(alto * window.devicePixelRatio);

// The bitmap faces of `juego` for cards `alto` pixels high on this screen, once drawn.
export function carasEnMapa(juego: JuegoCartas, alto: number): Readonly<Record<string, string>> | undefined {
  return carasGuardadas(juego, pixeles(alto));
}

export function precargarCaras(juego: JuegoCartas, alto: number): void {
  const altoPx = pixeles(alto);
  const id = claveMapa(juego, altoPx);
  if (!kVectoriales.has(juego) || empezados.has(id)) return;
  empezados.add(id);
  const lienzo = document.createElement("canvas");
  lienzo.height = altoPx;
  lienzo.width = Math.round(altoPx * kProporcion);
  const contexto = lienzo.getContext("2d");
  if (!contexto) return;
  // Every face is read at once; then all are drawn in one task, so that the set is whole before the rows
  // come and the cards change images at most once.
  const caras = Object.entries(kJuegos[juego].caras).map(([codigo, src]) => {
    const imagen = new Image();
    imagen.src = src;
    return { codigo, imagen };
  });
  // A face the browser cannot draw leaves the set on its vector faces.
  void Promise.all(caras.map((c) => c.imagen.decode())).then(() => {
    const hechas: Record<string, string> = {};
    for (const { codigo, imagen } of caras) {
      contexto.clearRect(0, 0, lienzo.width, lienzo.height);
      contexto.drawImage(imagen, 0, 0, lienzo.width, lienzo.height);
      hechas[codigo] = lienzo.toDataURL("image/png");
    }
    guardarCaras(juego, altoPx, hechas);
  }, () => undefined);
}
