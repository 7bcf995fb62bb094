// One card drawn in the stored skin and theme (or a skin of its own), as an image or a plain box.
import "./cartas.css";

import { useEffect } from "preact/hooks";

import { juegoCartas, temaCartas } from "./estilo";
import { kJuegos } from "./juegos";
import { seguirEstiloCartas } from "./seguir_estilo";
import { type Dibujo, dibujoCarta, elegirJuego, kAltoPorDefecto, type SkinCartas, type TemaCartas } from "./modelo";

interface Props {
  codigo: string;
  alto?: number;
  // A skin of its own instead of the stored one (the settings' samples), with the given or the stored theme.
  skin?: SkinCartas;
  tema?: TemaCartas;
}

// A card as the page shows it; plain elements, so that a list of hundreds of cards makes no component for each.
export function imagenCarta(dibujo: Dibujo, alto: number, key?: number) {
  if (dibujo.tipo === "caja") {
    return (
      <span
        key={key}
        class="carta-caja"
        role="img"
        aria-label={dibujo.nombre}
        title={dibujo.nombre}
        style={{ height: `${alto}px`, width: `${dibujo.ancho}px` }}
      />
    );
  }
  return <img key={key} class="carta" src={dibujo.src} alt={dibujo.nombre} title={dibujo.nombre} style={{ height: `${alto}px` }} />;
}

export function CartaImagen({ codigo, alto = kAltoPorDefecto, skin, tema }: Props) {
  useEffect(seguirEstiloCartas, []);
  const juego = skin === undefined ? juegoCartas.value : elegirJuego(skin, tema ?? temaCartas.value);
  return imagenCarta(dibujoCarta(kJuegos[juego], codigo, alto), alto);
}
