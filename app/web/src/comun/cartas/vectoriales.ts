// The two vector skins, drawn here as SVG from their geometry and colours: 62 × 83 cards whose suit is told by
// colour alone, with the rank as a pixel glyph.
import { contornoGlifo, kAltoGlifo, kAnchoGlifo } from "./glifos";
import { kCodigos } from "./modelo";

type Colores = Record<string, string>;

const kColoresTalvex: Colores = { c: "#5fd38a", d: "#00e5ff", h: "#ff6a00", s: "#e6e6e6" };
const kColoresClaro: Colores = { c: "#2d8a47", d: "#00c8f0", h: "#ff6a00", s: "#2f2f2f" };

// The glyph at full size is 40 × 56 units, centred on the card.
const kLadoCelda = 8;

function glifo(rango: string, escala: number): string {
  const lado = kLadoCelda * escala;
  const x0 = 31 - (kAnchoGlifo * lado) / 2;
  const y0 = 41.5 - (kAltoGlifo * lado) / 2;
  return contornoGlifo(rango, x0, y0, lado);
}

function aDatos(svg: string): string {
  return "data:image/svg+xml," + encodeURIComponent(svg);
}

function cartaTalvex(codigo: string): string {
  const color = kColoresTalvex[codigo[1]];
  return aDatos(
    '<svg xmlns="http://www.w3.org/2000/svg" width="62" height="83" viewBox="0 0 62 83">' +
      '<defs><linearGradient id="b" x1="0" y1="0" x2="1" y2="1">' +
      '<stop offset="0" stop-color="#fff" stop-opacity="0.14"/>' +
      '<stop offset="0.5" stop-color="#fff" stop-opacity="0"/>' +
      '<stop offset="0.5" stop-color="#000" stop-opacity="0"/>' +
      '<stop offset="1" stop-color="#000" stop-opacity="0.12"/></linearGradient></defs>' +
      `<rect width="62" height="83" rx="7" fill="${color}"/>` +
      '<rect x="1.5" y="1.5" width="59" height="80" rx="5.5" fill="#000"/>' +
      `<rect x="4.5" y="4.5" width="53" height="74" rx="2.5" fill="${color}"/>` +
      '<rect x="4.5" y="4.5" width="53" height="74" rx="2.5" fill="url(#b)"/>' +
      `<path d="${glifo(codigo[0], 0.88)}" fill="#000" fill-rule="evenodd"/></svg>`,
  );
}

function cartaPolarized(codigo: string, colores: Colores, cara: string): string {
  const color = colores[codigo[1]];
  return aDatos(
    '<svg xmlns="http://www.w3.org/2000/svg" width="62" height="83" viewBox="0 0 62 83">' +
      `<rect x="2" y="2" width="58" height="79" rx="4" fill="${cara}" stroke="${color}" stroke-width="2"/>` +
      `<path d="${glifo(codigo[0], 0.88)}" fill="none" stroke="${color}" stroke-width="1.6" stroke-linejoin="miter"/></svg>`,
  );
}

function juego(dibujar: (codigo: string) => string): Record<string, string> {
  return Object.fromEntries(kCodigos.map((c) => [c, dibujar(c)]));
}

export const carasTalvex = juego(cartaTalvex);
export const carasPolarizedOscuro = juego((c) => cartaPolarized(c, kColoresTalvex, "#2a2a2a"));
export const carasPolarizedClaro = juego((c) => cartaPolarized(c, kColoresClaro, "#ffffff"));
