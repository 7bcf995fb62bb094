// A HUD design: layouts for kinds of table, blocks placed beside the seat, and in each block a grid of cells.
// Pure data; every design read, imported or edited passes through `normalizarConfigHud`.
export type TipoCelda =
  | "vacia"
  | "texto"
  | "stat"
  | "nick"
  | "manos"
  | "notaMano"
  | "notaJugador"
  | "notaRapida"
  | "marcador";
export type MesaHud = "todas" | "hu" | "3max" | "6max" | "9max" | "popup";
export type Quien = "todos" | "heroe" | "rivales";
export type Alinear = "izquierda" | "centro" | "derecha";

export interface Umbral {
  hasta: number;
  color: string;
}

export interface CondicionesHud {
  quien: Quien;
  posiciones: string[];
  misPosiciones: string[];
  manosMin: number | null;
  manosMax: number | null;
  stackMin: number | null;
  stackMax: number | null;
  ocultarReplayer: boolean;
}

export interface BordesCelda {
  arriba: boolean;
  derecha: boolean;
  abajo: boolean;
  izquierda: boolean;
}

export interface Celda {
  tipo: TipoCelda;
  texto: string;
  codigo?: string;
  fondo: string | null;
  color: string | null;
  negrita: boolean;
  tamano: number | null;
  alinear: Alinear;
  span: number;
  colores: Umbral[];
  decimales: number;
  condiciones: CondicionesHud | null;
  popup: string;
  bordes: BordesCelda;
  bordeColor: string | null;
  bordeGrosor: number;
  colorMarcador: boolean;
}

export interface Sitio {
  x: number;
  y: number;
}

export interface Bloque {
  id: string;
  nombre: string;
  x: number;
  y: number;
  filas: Celda[][];
  fondo: string;
  borde: string;
  opacidad: number;
  tamano: number;
  minMuestra: number;
  condiciones: CondicionesHud;
  asientos: Record<string, Sitio>;
  ocultos: string[];
}

export interface Disposicion {
  id: string;
  nombre: string;
  mesa: MesaHud;
  bloques: Bloque[];
}

export interface ConfigHud {
  disposiciones: Disposicion[];
  mostrar: Quien;
}

export const kColoresHud = {
  suelto: "#ff6b6f",
  medio: "#e8c547",
  normal: "#4cc98e",
  cerrado: "#6fa0ff",
} as const;

const { suelto, medio, normal, cerrado } = kColoresHud;
export const kUmbralesPorDefecto: Readonly<Record<string, readonly Umbral[]>> = {
  vpip: [
    { hasta: 15, color: cerrado },
    { hasta: 30, color: normal },
    { hasta: 45, color: medio },
    { hasta: 100, color: suelto },
  ],
  pfr: [
    { hasta: 10, color: cerrado },
    { hasta: 22, color: normal },
    { hasta: 30, color: medio },
    { hasta: 100, color: suelto },
  ],
  "3bet": [
    { hasta: 4, color: cerrado },
    { hasta: 9, color: normal },
    { hasta: 14, color: medio },
    { hasta: 100, color: suelto },
  ],
  f3bet: [
    { hasta: 40, color: suelto },
    { hasta: 60, color: normal },
    { hasta: 100, color: cerrado },
  ],
  af: [
    { hasta: 1.5, color: cerrado },
    { hasta: 3, color: normal },
    { hasta: 1000, color: suelto },
  ],
};

// Worked out from the player's totals rather than from a counter pair.
export const kCodigosGenerales: readonly string[] = ["manos", "af", "bb100", "chips_sd", "chips_nosd"];

export const kPosiciones: readonly string[] = ["UTG", "UTG+1", "UTG+2", "MP", "HJ", "CO", "BTN", "SB", "BB"];

export const kMaxDisposiciones = 16;
export const kMaxBloques = 12;
export const kMaxFilas = 16;
export const kMaxColumnas = 16;
export const kMaxCodigosHud = 40;
export const kMaxPropiasHud = 500;

export const kPrefijoPropia = "p:";

export function esCodigoGeneral(codigo: string): boolean {
  return kCodigosGenerales.includes(codigo);
}

// Layout and block ids: the time in milliseconds and a page-wide counter, both in base 36, last 12 characters.
export function crearGeneradorIds(reloj: () => number = Date.now): () => string {
  let contador = 0;
  return () => (Math.floor(reloj()).toString(36) + (contador++).toString(36)).slice(-12);
}

export const nuevoIdHud = crearGeneradorIds();

export function condicionesPorDefecto(): CondicionesHud {
  return {
    quien: "todos",
    posiciones: [],
    misPosiciones: [],
    manosMin: null,
    manosMax: null,
    stackMin: null,
    stackMax: null,
    ocultarReplayer: false,
  };
}

export function celdaVacia(): Celda {
  return {
    tipo: "vacia",
    texto: "",
    fondo: null,
    color: null,
    negrita: false,
    tamano: null,
    alinear: "centro",
    span: 1,
    colores: [],
    decimales: 0,
    condiciones: null,
    popup: "",
    bordes: { arriba: false, derecha: false, abajo: false, izquierda: false },
    bordeColor: null,
    bordeGrosor: 1,
    colorMarcador: false,
  };
}

export function celdaTexto(texto: string): Celda {
  return { ...celdaVacia(), tipo: "texto", texto };
}

export function celdaStat(codigo: string): Celda {
  return {
    ...celdaVacia(),
    tipo: "stat",
    codigo,
    colores: (kUmbralesPorDefecto[codigo] ?? []).map((u) => ({ ...u })),
    decimales: codigo === "af" || codigo === "bb100" ? 1 : 0,
  };
}

// Rows made as wide as the widest (at least one cell), with empty cells at the end.
export function rellenarFilas(filas: Celda[][]): Celda[][] {
  const ancho = Math.max(1, ...filas.map((f) => f.length));
  return filas.map((f) => [...f, ...Array.from({ length: ancho - f.length }, celdaVacia)]);
}

export function nuevoBloque(filas = 2, columnas = 4, nombre = ""): Bloque {
  return {
    id: nuevoIdHud(),
    nombre,
    x: 0,
    y: 6,
    filas: Array.from({ length: filas }, () => Array.from({ length: columnas }, celdaVacia)),
    fondo: "#141414",
    borde: "#5a5a5a",
    opacidad: 0.85,
    tamano: 11,
    minMuestra: 20,
    condiciones: condicionesPorDefecto(),
    asientos: {},
    ocultos: [],
  };
}

// A seat key: the host's count of seats and the seat's distance from the reference seat.
export function claveAsiento(asientos: number, pasos: number): string {
  return `${asientos}-${pasos}`;
}
