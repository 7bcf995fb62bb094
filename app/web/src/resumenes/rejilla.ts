// Editing a sheet's grid. Each operation works on a copy and gives back the new grid, or null when it is refused;
// the grid given is never changed.
import {
  acotarSpans,
  type CeldaResumen,
  celdaPorDefecto,
  cubiertas,
  kMaximoColumnas,
  kMaximoFilas,
  type Rejilla,
} from "./modelo";

export interface Rectangulo {
  fila: number;
  columna: number;
  filas: number;
  columnas: number;
}

export type Bloque = CeldaResumen[][];

const copia = (r: Rejilla): Rejilla => structuredClone({ filas: r.filas, anchos: r.anchos, altos: r.altos });
const ancho = (r: Rejilla) => Math.max(0, ...r.filas.map((f) => f.length));
const acotar = (n: number, min: number, max: number) => Math.max(min, Math.min(max, Math.trunc(n)));

// The anchors with their places, as the grid shows them.
function anclas(filas: CeldaResumen[][]): { r: number; c: number; celda: CeldaResumen }[] {
  const tapada = cubiertas(filas);
  const salida: { r: number; c: number; celda: CeldaResumen }[] = [];
  filas.forEach((fila, r) => fila.forEach((celda, c) => !tapada[r][c] && salida.push({ r, c, celda })));
  return salida;
}

export function insertarFila(rejilla: Rejilla, en: number): Rejilla | null {
  if (rejilla.filas.length >= kMaximoFilas) return null;
  const g = copia(rejilla);
  const i = acotar(en, 0, g.filas.length);
  for (const { r, celda } of anclas(g.filas)) if (r < i && i < r + celda.alto) celda.alto++;
  g.filas.splice(i, 0, Array.from({ length: ancho(g) }, celdaPorDefecto));
  g.altos.splice(i, 0, 0);
  return g;
}

export function insertarColumna(rejilla: Rejilla, en: number): Rejilla | null {
  if (ancho(rejilla) >= kMaximoColumnas) return null;
  const g = copia(rejilla);
  const i = acotar(en, 0, ancho(g));
  for (const { c, celda } of anclas(g.filas)) if (c < i && i < c + celda.span) celda.span++;
  for (const fila of g.filas) fila.splice(i, 0, celdaPorDefecto());
  g.anchos.splice(i, 0, 0);
  return g;
}

export function borrarFila(rejilla: Rejilla, i: number): Rejilla | null {
  if (rejilla.filas.length <= 1 || !Number.isInteger(i) || i < 0 || i >= rejilla.filas.length) return null;
  const g = copia(rejilla);
  for (const { r, c, celda } of anclas(g.filas)) {
    if (r < i && i < r + celda.alto) celda.alto--;
    else if (r === i && celda.alto > 1) g.filas[i + 1][c] = { ...celda, alto: celda.alto - 1 };
  }
  g.filas.splice(i, 1);
  g.altos.splice(i, 1);
  return g;
}

export function borrarColumna(rejilla: Rejilla, i: number): Rejilla | null {
  if (ancho(rejilla) <= 1 || !Number.isInteger(i) || i < 0 || i >= ancho(rejilla)) return null;
  const g = copia(rejilla);
  for (const { r, c, celda } of anclas(g.filas)) {
    if (c < i && i < c + celda.span) celda.span--;
    else if (c === i && celda.span > 1) g.filas[r][i + 1] = { ...celda, span: celda.span - 1 };
  }
  for (const fila of g.filas) fila.splice(i, 1);
  g.anchos.splice(i, 1);
  return g;
}

// The rectangle inside the grid, or null when nothing of it is.
function dentro(g: Rejilla, rect: Rectangulo): Rectangulo | null {
  const filas = g.filas.length;
  const columnas = ancho(g);
  const r1 = acotar(rect.fila, 0, filas - 1);
  const c1 = acotar(rect.columna, 0, columnas - 1);
  const r2 = acotar(rect.fila + rect.filas - 1, r1, filas - 1);
  const c2 = acotar(rect.columna + rect.columnas - 1, c1, columnas - 1);
  return { fila: r1, columna: c1, filas: r2 - r1 + 1, columnas: c2 - c1 + 1 };
}

const corta = (r: number, c: number, alto: number, span: number, rect: Rectangulo) =>
  r < rect.fila + rect.filas && rect.fila < r + alto && c < rect.columna + rect.columnas && rect.columna < c + span;

export function unir(rejilla: Rejilla, rectangulo: Rectangulo): Rejilla {
  const g = copia(rejilla);
  const rect = dentro(g, rectangulo);
  if (!rect || (rect.filas === 1 && rect.columnas === 1)) return g;
  for (const { r, c, celda } of anclas(g.filas)) {
    if (corta(r, c, celda.alto, celda.span, rect)) {
      celda.alto = 1;
      celda.span = 1;
    }
  }
  for (let r = rect.fila; r < rect.fila + rect.filas; r++) {
    for (let c = rect.columna; c < rect.columna + rect.columnas; c++) {
      if (r !== rect.fila || c !== rect.columna) g.filas[r][c] = celdaPorDefecto();
    }
  }
  const esquina = g.filas[rect.fila][rect.columna];
  esquina.alto = rect.filas;
  esquina.span = rect.columnas;
  return g;
}

export function separar(rejilla: Rejilla, fila: number, columna: number): Rejilla {
  const g = copia(rejilla);
  const celda = g.filas[fila]?.[columna];
  if (celda) {
    celda.span = 1;
    celda.alto = 1;
  }
  return g;
}

export function copiarBloque(rejilla: Rejilla, rectangulo: Rectangulo): Bloque {
  const rect = dentro(rejilla, rectangulo);
  if (!rect) return [];
  const tapada = cubiertas(rejilla.filas);
  const bloque: Bloque = [];
  for (let r = rect.fila; r < rect.fila + rect.filas; r++) {
    const fila: CeldaResumen[] = [];
    for (let c = rect.columna; c < rect.columna + rect.columnas; c++) {
      fila.push(tapada[r][c] ? celdaPorDefecto() : structuredClone(rejilla.filas[r][c]));
    }
    bloque.push(fila);
  }
  acotarSpans(bloque);
  return bloque;
}

export function pegarBloque(rejilla: Rejilla, bloque: Bloque, fila: number, columna: number): Rejilla {
  const g = copia(rejilla);
  const altoBloque = bloque.length;
  const anchoBloque = Math.max(0, ...bloque.map((f) => f.length));
  if (altoBloque === 0 || anchoBloque === 0) return g;
  const r0 = acotar(fila, 0, g.filas.length);
  const c0 = acotar(columna, 0, ancho(g));
  const filas = Math.min(kMaximoFilas, Math.max(g.filas.length, r0 + altoBloque));
  const columnas = Math.min(kMaximoColumnas, Math.max(ancho(g), c0 + anchoBloque));
  for (const f of g.filas) while (f.length < columnas) f.push(celdaPorDefecto());
  while (g.filas.length < filas) g.filas.push(Array.from({ length: columnas }, celdaPorDefecto));
  while (g.anchos.length < columnas) g.anchos.push(0);
  while (g.altos.length < filas) g.altos.push(0);
  if (r0 >= filas || c0 >= columnas) return g;
  const destino = { fila: r0, columna: c0, filas: Math.min(altoBloque, filas - r0), columnas: Math.min(anchoBloque, columnas - c0) };
  for (const { r, c, celda } of anclas(g.filas)) {
    if (corta(r, c, celda.alto, celda.span, destino)) {
      celda.alto = 1;
      celda.span = 1;
    }
  }
  for (let i = 0; i < destino.filas; i++) {
    for (let j = 0; j < destino.columnas; j++) {
      g.filas[r0 + i][c0 + j] = structuredClone(bloque[i][j] ?? celdaPorDefecto());
    }
  }
  acotarSpans(g.filas);
  return g;
}

export function rellenarDerecha(rejilla: Rejilla, rectangulo: Rectangulo): Rejilla {
  const rect = dentro(rejilla, rectangulo);
  if (!rect) return copia(rejilla);
  const bloque = copiarBloque(rejilla, { ...rect, columnas: 1 });
  let g = copia(rejilla);
  for (let c = rect.columna + 1; c < rect.columna + rect.columnas; c++) g = pegarBloque(g, bloque, rect.fila, c);
  return g;
}

export function rellenarAbajo(rejilla: Rejilla, rectangulo: Rectangulo): Rejilla {
  const rect = dentro(rejilla, rectangulo);
  if (!rect) return copia(rejilla);
  const bloque = copiarBloque(rejilla, { ...rect, filas: 1 });
  let g = copia(rejilla);
  for (let r = rect.fila + 1; r < rect.fila + rect.filas; r++) g = pegarBloque(g, bloque, r, rect.columna);
  return g;
}
