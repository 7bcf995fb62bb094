import "./cartas.css";

import { useEffect } from "preact/hooks";

import { juegoCartas, temaCartas } from "./estilo";
import { kJuegos } from "./juegos";
import { carasEnMapa } from "./precarga";
import { seguirEstiloCartas } from "./seguir_estilo";
import { dibujoCarta, elegirJuego, kAltoPorDefecto, type SkinCartas, type TemaCartas } from "./modelo";

interface Props {
  codigo: string;
  alto?: number;
  // A skin of its own instead of the stored one (the settings' samples), with the given or the stored theme.
  skin?: SkinCartas;
  tema?: TemaCartas;
}

export function CartaImagen({ codigo, alto = kAltoPorDefecto, skin, tema }: Props) {
  useEffect(seguirEstiloCartas, []);
  const juego = skin === undefined ? juegoCartas.value : elegirJuego(skin, tema ?? temaCartas.value);
  // The set's bitmap faces at this height when a list drew them, else its own images.
  const caras = carasEnMapa(juego, alto);
  const dibujo = dibujoCarta(caras ? { ...kJuegos[juego], caras } : kJuegos[juego], codigo, alto);
  if (dibujo.tipo === "caja") {
    return (
      <span
        class="carta-caja"
        role="img"
        aria-label={dibujo.nombre}
        title={dibujo.nombre}
        style={{ height: `${alto}px`, width: `${dibujo.ancho}px` }}
      />
    );
  }
  return <img class="carta" src={dibujo.src} alt={dibujo.nombre} title={dibujo.nombre} style={{ height: `${alto}px` }} />;
}
