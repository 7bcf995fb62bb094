// The editor canvas's zoom and pan. The content's origin is the canvas's horizontal centre, 50 pixels below its
// top, moved by the pan offset; a content point p shows at origin + pan + p × zoom.
export interface VistaLienzo {
  zoom: number;
  x: number;
  y: number;
}

export const kZoomMin = 0.4;
export const kZoomMax = 3;
export const kVistaInicial: VistaLienzo = { zoom: 1.5, x: 0, y: 0 };
export const kPasoRueda = 1.1;
export const kPasoBoton = 1.25;
const kOrigenY = 50;
// More than this many pixels (horizontal plus vertical) and a press is a drag, not a click.
export const kUmbralArrastre = 3;

function acotarZoom(zoom: number): number {
  return Math.min(kZoomMax, Math.max(kZoomMin, Math.round(zoom * 100) / 100));
}

// Zooms by `factor` keeping the point under (px, py) — canvas coordinates — where it was.
export function zoomEn(v: VistaLienzo, factor: number, px: number, py: number, anchoLienzo: number): VistaLienzo {
  const zoom = acotarZoom(v.zoom * factor);
  const ox = anchoLienzo / 2;
  const razon = zoom / v.zoom;
  return {
    zoom,
    x: px - ox - (px - ox - v.x) * razon,
    y: py - kOrigenY - (py - kOrigenY - v.y) * razon,
  };
}

// The wheel: up zooms in, down out, around the pointer.
export function zoomRueda(v: VistaLienzo, deltaY: number, px: number, py: number, ancho: number): VistaLienzo {
  return zoomEn(v, deltaY < 0 ? kPasoRueda : 1 / kPasoRueda, px, py, ancho);
}

// The buttons: around the canvas's centre.
export function zoomBoton(v: VistaLienzo, acercar: boolean, ancho: number, alto: number): VistaLienzo {
  return zoomEn(v, acercar ? kPasoBoton : 1 / kPasoBoton, ancho / 2, alto / 2, ancho);
}

export const puedeAlejar = (v: VistaLienzo) => v.zoom > kZoomMin;
export const puedeAcercar = (v: VistaLienzo) => v.zoom < kZoomMax;

export function textoZoom(v: VistaLienzo): string {
  return `${Math.round(v.zoom * 100)} %`;
}

// Where a canvas point lies in the content (for checks and for the pointer's anchoring).
export function puntoContenido(v: VistaLienzo, px: number, py: number, ancho: number): { x: number; y: number } {
  return { x: (px - ancho / 2 - v.x) / v.zoom, y: (py - kOrigenY - v.y) / v.zoom };
}

export function esArrastre(dx: number, dy: number): boolean {
  return Math.abs(dx) + Math.abs(dy) > kUmbralArrastre;
}
