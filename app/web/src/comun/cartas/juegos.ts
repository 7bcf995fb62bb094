// The five image sets of the four skins; every image is a data: address inside the main script.
import raster from "virtual:cartas-raster";

import type { Juego, JuegoCartas } from "./modelo";
import { carasPolarizedClaro, carasPolarizedOscuro, carasTalvex } from "./vectoriales";

export const kJuegos: Readonly<Record<JuegoCartas, Juego>> = {
  talvex: { caras: carasTalvex, dorso: null },
  "polarized-oscuro": { caras: carasPolarizedOscuro, dorso: null },
  "polarized-claro": { caras: carasPolarizedClaro, dorso: null },
  ruzuvoru: { caras: raster.ruzuvoru, dorso: null },
  "clasica-4c": { caras: raster.clasica, dorso: raster.dorsoClasica },
};
