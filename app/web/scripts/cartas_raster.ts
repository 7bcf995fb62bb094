// The two raster skins, drawn at build time into PNG images: "ruzuvoru" (62 × 83, a large white rank on a
// face in the suit's colour) and "clasica-4c" (124 × 166, classic faces with corner indices and pips in four
// colours, and a patterned back). Shapes are sampled 4 × 4 times per pixel; nothing is read from disk.
import { crc32, deflateSync } from "node:zlib";

import { celdasGlifo, kAltoGlifo, kAnchoGlifo } from "../src/comun/cartas/glifos.ts";

type Rgb = [number, number, number];
// Whether a point (in pixels) is inside a shape, and the box outside which it never is.
interface Forma {
  dentro(x: number, y: number): boolean;
  caja: [number, number, number, number];
}

const kMuestras = 4;

class Lienzo {
  readonly datos: Uint8Array;
  constructor(
    readonly ancho: number,
    readonly alto: number,
  ) {
    this.datos = new Uint8Array(ancho * alto * 4);
  }

  copia(): Lienzo {
    const otro = new Lienzo(this.ancho, this.alto);
    otro.datos.set(this.datos);
    return otro;
  }

  pintar(forma: Forma, [r, g, b]: Rgb, opacidad = 1): void {
    const [x0, y0, x1, y1] = forma.caja;
    for (let y = Math.max(0, Math.floor(y0)); y < Math.min(this.alto, Math.ceil(y1)); y++) {
      for (let x = Math.max(0, Math.floor(x0)); x < Math.min(this.ancho, Math.ceil(x1)); x++) {
        let dentro = 0;
        for (let j = 0; j < kMuestras; j++) {
          for (let i = 0; i < kMuestras; i++) {
            if (forma.dentro(x + (i + 0.5) / kMuestras, y + (j + 0.5) / kMuestras)) dentro++;
          }
        }
        if (dentro === 0) continue;
        const a = (opacidad * dentro) / (kMuestras * kMuestras);
        const k = (y * this.ancho + x) * 4;
        const fondo = this.datos[k + 3] / 255;
        const salida = a + fondo * (1 - a);
        const mezcla = (nuevo: number, viejo: number) => (nuevo * a + viejo * fondo * (1 - a)) / salida;
        this.datos[k] = Math.round(mezcla(r, this.datos[k]));
        this.datos[k + 1] = Math.round(mezcla(g, this.datos[k + 1]));
        this.datos[k + 2] = Math.round(mezcla(b, this.datos[k + 2]));
        this.datos[k + 3] = Math.round(salida * 255);
      }
    }
  }

  png(): string {
    const fila = this.ancho * 4 + 1;
    const crudo = Buffer.alloc(fila * this.alto);
    for (let y = 0; y < this.alto; y++) {
      Buffer.from(this.datos.buffer, y * this.ancho * 4, this.ancho * 4).copy(crudo, y * fila + 1);
    }
    const trozo = (tipo: string, cuerpo: Buffer) => {
      const cabeza = Buffer.alloc(4);
      cabeza.writeUInt32BE(cuerpo.length);
      const con = Buffer.concat([Buffer.from(tipo, "latin1"), cuerpo]);
      const suma = Buffer.alloc(4);
      suma.writeUInt32BE(crc32(con) >>> 0);
      return Buffer.concat([cabeza, con, suma]);
    };
    const ihdr = Buffer.alloc(13);
    ihdr.writeUInt32BE(this.ancho, 0);
    ihdr.writeUInt32BE(this.alto, 4);
    ihdr.set([8, 6, 0, 0, 0], 8);
    const png = Buffer.concat([
      Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
      trozo("IHDR", ihdr),
      trozo("IDAT", deflateSync(crudo, { level: 9 })),
      trozo("IEND", Buffer.alloc(0)),
    ]);
    return "data:image/png;base64," + png.toString("base64");
  }
}

function rectanguloRedondo(x: number, y: number, ancho: number, alto: number, radio: number): Forma {
  return {
    caja: [x, y, x + ancho, y + alto],
    dentro(px, py) {
      if (px < x || py < y || px > x + ancho || py > y + alto) return false;
      const dx = Math.max(x + radio - px, 0, px - (x + ancho - radio));
      const dy = Math.max(y + radio - py, 0, py - (y + alto - radio));
      return dx * dx + dy * dy <= radio * radio;
    },
  };
}

function circulo(cx: number, cy: number, r: number): Forma {
  return { caja: [cx - r, cy - r, cx + r, cy + r], dentro: (x, y) => (x - cx) ** 2 + (y - cy) ** 2 <= r * r };
}

function poligono(puntos: [number, number][]): Forma {
  const xs = puntos.map((p) => p[0]);
  const ys = puntos.map((p) => p[1]);
  return {
    caja: [Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys)],
    dentro(x, y) {
      let dentro = false;
      for (let i = 0, j = puntos.length - 1; i < puntos.length; j = i++) {
        const [xi, yi] = puntos[i];
        const [xj, yj] = puntos[j];
        if (yi > y !== yj > y && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) dentro = !dentro;
      }
      return dentro;
    },
  };
}

function union(formas: Forma[]): Forma {
  return {
    caja: [
      Math.min(...formas.map((f) => f.caja[0])),
      Math.min(...formas.map((f) => f.caja[1])),
      Math.max(...formas.map((f) => f.caja[2])),
      Math.max(...formas.map((f) => f.caja[3])),
    ],
    dentro: (x, y) => formas.some((f) => f.dentro(x, y)),
  };
}

// A shape drawn upside down about a centre, for the lower halves of the classic faces.
function girada(forma: Forma, cx: number, cy: number): Forma {
  const [x0, y0, x1, y1] = forma.caja;
  return { caja: [2 * cx - x1, 2 * cy - y1, 2 * cx - x0, 2 * cy - y0], dentro: (x, y) => forma.dentro(2 * cx - x, 2 * cy - y) };
}

function glifo(rango: string, x0: number, y0: number, lado: number): Forma {
  const lleno = new Set(celdasGlifo(rango).map(([x, y]) => y * kAnchoGlifo + x));
  return {
    caja: [x0, y0, x0 + kAnchoGlifo * lado, y0 + kAltoGlifo * lado],
    dentro(x, y) {
      const cx = Math.floor((x - x0) / lado);
      const cy = Math.floor((y - y0) / lado);
      return cx >= 0 && cx < kAnchoGlifo && cy >= 0 && cy < kAltoGlifo && lleno.has(cy * kAnchoGlifo + cx);
    },
  };
}

// A suit's pip of height `t` centred on (cx, cy), from shapes in a unit box of -1..1.
function pipa(palo: string, cx: number, cy: number, t: number): Forma {
  const e = t / 2;
  const p = (x: number, y: number): [number, number] => [cx + x * e, cy + y * e];
  const c = (x: number, y: number, r: number) => circulo(cx + x * e, cy + y * e, r * e);
  switch (palo) {
    case "d":
      return poligono([p(0, -1), p(0.72, 0), p(0, 1), p(-0.72, 0)]);
    case "h":
      return union([c(-0.46, -0.42, 0.5), c(0.46, -0.42, 0.5), poligono([p(-0.93, -0.25), p(0.93, -0.25), p(0, 1)])]);
    case "s":
      return union([
        c(-0.46, 0.2, 0.48),
        c(0.46, 0.2, 0.48),
        poligono([p(-0.92, 0.05), p(0.92, 0.05), p(0, -1)]),
        poligono([p(0, 0.2), p(0.32, 1), p(-0.32, 1)]),
      ]);
    default:
      return union([
        c(0, -0.5, 0.42),
        c(-0.5, 0.12, 0.42),
        c(0.5, 0.12, 0.42),
        c(0, 0, 0.25),
        poligono([p(0, -0.1), p(0.3, 1), p(-0.3, 1)]),
      ]);
  }
}

const kCuatroColores: Record<string, Rgb> = {
  s: [34, 34, 34],
  h: [208, 32, 40],
  d: [23, 92, 201],
  c: [31, 140, 64],
};
const kBlanco: Rgb = [255, 255, 255];

function caraRuzuvoru(codigo: string, fondos: Map<string, Lienzo>): string {
  let fondo = fondos.get(codigo[1]);
  if (!fondo) {
    fondo = new Lienzo(62, 83);
    fondo.pintar(rectanguloRedondo(0, 0, 62, 83, 6), kCuatroColores[codigo[1]]);
    fondos.set(codigo[1], fondo);
  }
  const l = fondo.copia();
  const lado = 8.4;
  l.pintar(glifo(codigo[0], 31 - (kAnchoGlifo * lado) / 2, 41.5 - (kAltoGlifo * lado) / 2, lado), kBlanco);
  return l.png();
}

// Pip places of the classic faces, as fractions of the pip field (x across, y down); the lower half turned.
const kPosiciones: Record<string, [number, number][]> = {
  "2": [[0.5, 0], [0.5, 1]],
  "3": [[0.5, 0], [0.5, 0.5], [0.5, 1]],
  "4": [[0, 0], [1, 0], [0, 1], [1, 1]],
  "5": [[0, 0], [1, 0], [0.5, 0.5], [0, 1], [1, 1]],
  "6": [[0, 0], [1, 0], [0, 0.5], [1, 0.5], [0, 1], [1, 1]],
  "7": [[0, 0], [1, 0], [0.5, 0.25], [0, 0.5], [1, 0.5], [0, 1], [1, 1]],
  "8": [[0, 0], [1, 0], [0.5, 0.25], [0, 0.5], [1, 0.5], [0.5, 0.75], [0, 1], [1, 1]],
  "9": [[0, 0], [1, 0], [0, 1 / 3], [1, 1 / 3], [0.5, 0.5], [0, 2 / 3], [1, 2 / 3], [0, 1], [1, 1]],
  T: [[0, 0], [1, 0], [0.5, 1 / 6], [0, 1 / 3], [1, 1 / 3], [0, 2 / 3], [1, 2 / 3], [0.5, 5 / 6], [0, 1], [1, 1]],
};

function fondoClasica(): Lienzo {
  const l = new Lienzo(124, 166);
  l.pintar(rectanguloRedondo(0, 0, 124, 166, 9), [190, 190, 190]);
  l.pintar(rectanguloRedondo(1.5, 1.5, 121, 163, 7.5), [252, 252, 250]);
  return l;
}

function caraClasica(codigo: string, fondo: Lienzo): string {
  const [rango, palo] = codigo;
  const color = kCuatroColores[palo];
  const l = fondo.copia();
  // Corner indices: the rank and a small pip, repeated upside down in the opposite corner.
  const indice = [glifo(rango, 7, 8, 2.8), pipa(palo, 14, 38, 13)];
  for (const f of indice) {
    l.pintar(f, color);
    l.pintar(girada(f, 62, 83), color);
  }
  const posiciones = kPosiciones[rango];
  if (posiciones) {
    const [x0, y0, x1, y1] = [40, 26, 84, 140];
    for (const [fx, fy] of posiciones) {
      const f = pipa(palo, x0 + fx * (x1 - x0), y0 + fy * (y1 - y0), 22);
      l.pintar(fy > 0.5 ? girada(f, x0 + fx * (x1 - x0), y0 + fy * (y1 - y0)) : f, color);
    }
  } else if (rango === "A") {
    l.pintar(pipa(palo, 62, 83, 54), color);
  } else {
    // Court cards: a framed panel with the rank large and the suit above and below it.
    l.pintar(rectanguloRedondo(28, 24, 68, 118, 4), color);
    l.pintar(rectanguloRedondo(31, 27, 62, 112, 2), [252, 252, 250]);
    l.pintar(glifo(rango, 62 - 2.5 * 7, 83 - 3.5 * 7, 7), color);
    l.pintar(pipa(palo, 62, 42, 16), color);
    l.pintar(girada(pipa(palo, 62, 42, 16), 62, 83), color);
  }
  return l.png();
}

function dorsoClasica(): string {
  const l = new Lienzo(124, 166);
  l.pintar(rectanguloRedondo(0, 0, 124, 166, 9), [190, 190, 190]);
  l.pintar(rectanguloRedondo(1.5, 1.5, 121, 163, 7.5), [24, 30, 48]);
  const campo = rectanguloRedondo(8, 8, 108, 150, 4);
  // A lattice of thin diagonal lines over the dark field, and a border line inside it.
  const celosia: Forma = {
    caja: campo.caja,
    dentro: (x, y) => campo.dentro(x, y) && (Math.abs(((x + y) % 12) - 6) < 0.9 || Math.abs(((x - y + 600) % 12) - 6) < 0.9),
  };
  l.pintar(celosia, [64, 84, 130]);
  const marco: Forma = {
    caja: campo.caja,
    dentro: (x, y) => campo.dentro(x, y) && !rectanguloRedondo(10, 10, 104, 146, 3).dentro(x, y),
  };
  l.pintar(marco, [120, 140, 190]);
  return l.png();
}

export interface CartasRaster {
  ruzuvoru: Record<string, string>;
  clasica: Record<string, string>;
  dorsoClasica: string;
}

export function dibujarCartasRaster(): CartasRaster {
  const codigos = [..."23456789TJQKA"].flatMap((r) => [..."cdhs"].map((p) => r + p));
  const fondos = new Map<string, Lienzo>();
  const fondo = fondoClasica();
  return {
    ruzuvoru: Object.fromEntries(codigos.map((c) => [c, caraRuzuvoru(c, fondos)])),
    clasica: Object.fromEntries(codigos.map((c) => [c, caraClasica(c, fondo)])),
    dorsoClasica: dorsoClasica(),
  };
}
