// The editor's changes to a design. Each one works on a copy and answers the new design (normalised, as the set
// will store it) with the selection that follows, a notice when it cannot apply, or null when nothing applies.
import { traducir } from "../../textos";
import {
  type BordesCelda,
  type Bloque,
  type Celda,
  celdaStat,
  celdaVacia,
  type CondicionesHud,
  type ConfigHud,
  type Disposicion,
  kMaxBloques,
  kMaxColumnas,
  kMaxDisposiciones,
  kMaxFilas,
  kUmbralesPorDefecto,
  nuevoBloque,
  nuevoIdHud,
  type Quien,
  type TipoCelda,
} from "../modelo";
import { normalizarConfigHud } from "../normalizar_config";
import {
  bloqueElegido,
  type Casilla,
  casillasElegidas,
  elegirBloque,
  type Seleccion,
  seleccionInicial,
} from "./seleccion";

export type Cambio = { config: ConfigHud; seleccion: Seleccion } | { aviso: string } | null;

export const kLimiteSitio = 600;
export const kMaxUmbrales = 6;
const kColorTramoNuevo = "#4cc98e";

function aviso(clave: string): Cambio {
  return { aviso: traducir(clave) };
}

function hecho(config: ConfigHud, seleccion: Seleccion): Cambio {
  return { config: normalizarConfigHud(config), seleccion };
}

function disposicionDe(config: ConfigHud, s: Seleccion): Disposicion {
  return config.disposiciones[s.disposicion] ?? config.disposiciones[0];
}

// The chosen block in a copy of the design, with the chosen cells that exist in it (primary first).
function copiaDelBloque(config: ConfigHud, s: Seleccion): { copia: ConfigHud; bloque: Bloque; casillas: Casilla[] } | null {
  if (!bloqueElegido(config, s)) return null;
  const casillas = casillasElegidas(config, s);
  const copia = structuredClone(config);
  const bloque = disposicionDe(copia, s).bloques.find((b) => b.id === s.bloque) as Bloque;
  return { copia, bloque, casillas };
}

// ---- cells

// A palette item ("texto", "nick", the note types, "marcador", or "stat:" and a code) put into a cell: only its
// kind, text, code, thresholds and decimals change; colours, size, span, borders, conditions and popup stay.
export function ponerEnCelda(celda: Celda, elemento: string): boolean {
  if (elemento.startsWith("stat:")) {
    const codigo = elemento.slice("stat:".length);
    const stat = celdaStat(codigo);
    Object.assign(celda, { tipo: "stat", codigo, colores: stat.colores, decimales: stat.decimales, texto: "" });
    return true;
  }
  const tipos: readonly TipoCelda[] = ["texto", "nick", "notaMano", "notaJugador", "notaRapida", "marcador"];
  const tipo = tipos.find((t) => t === elemento);
  if (!tipo) return false;
  Object.assign(celda, { tipo, texto: tipo === "texto" ? "Txt" : "", colores: [] });
  delete celda.codigo;
  return true;
}

// Changes every chosen cell; `primaria` is the primary cell as it was before the change.
export function cambiarCasillas(
  config: ConfigHud,
  s: Seleccion,
  cambio: (celda: Celda, primaria: Celda) => void,
): Cambio {
  const c = copiaDelBloque(config, s);
  if (!c || c.casillas.length === 0) return null;
  const primera = c.casillas[0];
  const primaria = structuredClone(c.bloque.filas[primera.fila][primera.columna]);
  for (const k of c.casillas) cambio(c.bloque.filas[k.fila][k.columna], primaria);
  return hecho(c.copia, s);
}

export function ponerElemento(config: ConfigHud, s: Seleccion, elemento: string): Cambio {
  if (casillasElegidas(config, s).length === 0) return aviso("hud.eligeCasillaAntes");
  return cambiarCasillas(config, s, (celda) => void ponerEnCelda(celda, elemento));
}

// A palette item dropped on a cell: that block and that cell alone are chosen, and the item goes into it.
export function soltarElemento(config: ConfigHud, s: Seleccion, bloque: string, casilla: Casilla, elemento: string): Cambio {
  const elegida: Seleccion = { ...s, bloque, casillas: [casilla], ancla: casilla };
  return cambiarCasillas(config, elegida, (celda) => void ponerEnCelda(celda, elemento));
}

// Any kind but a statistic drops the code and thresholds; a statistic without a code becomes vpip.
export function fijarTipo(config: ConfigHud, s: Seleccion, tipo: TipoCelda): Cambio {
  return cambiarCasillas(config, s, (celda) => {
    if (tipo === "stat") {
      if (celda.tipo !== "stat" || !celda.codigo) ponerEnCelda(celda, "stat:vpip");
      return;
    }
    celda.tipo = tipo;
    delete celda.codigo;
    celda.colores = [];
  });
}

export function alternarNegrita(config: ConfigHud, s: Seleccion): Cambio {
  return cambiarCasillas(config, s, (celda, primaria) => void (celda.negrita = !primaria.negrita));
}

export function alternarBorde(config: ConfigHud, s: Seleccion, lado: keyof BordesCelda): Cambio {
  return cambiarCasillas(config, s, (celda, primaria) => void (celda.bordes[lado] = !primaria.bordes[lado]));
}

export function quitarColores(config: ConfigHud, s: Seleccion): Cambio {
  return cambiarCasillas(config, s, (celda) => {
    celda.color = null;
    celda.fondo = null;
  });
}

// ---- colour thresholds: the same entry of every chosen cell

function ordenarUmbrales(celda: Celda): void {
  celda.colores.sort((a, b) => a.hasta - b.hasta);
}

// Typed text that is not a number counts as 0.
export function numeroTecleado(texto: string): number {
  const n = Number(texto.trim().replace(",", "."));
  return texto.trim() !== "" && Number.isFinite(n) ? n : 0;
}

export function fijarHastaUmbral(config: ConfigHud, s: Seleccion, indice: number, hasta: number): Cambio {
  return cambiarCasillas(config, s, (celda) => {
    if (!celda.colores[indice]) return;
    celda.colores[indice].hasta = hasta;
    ordenarUmbrales(celda);
  });
}

export function fijarColorUmbral(config: ConfigHud, s: Seleccion, indice: number, color: string): Cambio {
  return cambiarCasillas(config, s, (celda) => {
    if (celda.colores[indice]) celda.colores[indice].color = color.toLowerCase();
  });
}

export function quitarUmbral(config: ConfigHud, s: Seleccion, indice: number): Cambio {
  return cambiarCasillas(config, s, (celda) => void celda.colores.splice(indice, 1));
}

export function anadirUmbral(config: ConfigHud, s: Seleccion): Cambio {
  return cambiarCasillas(config, s, (celda) => {
    if (celda.colores.length >= kMaxUmbrales) return;
    const ultimo = celda.colores.at(-1)?.hasta ?? 0;
    celda.colores.push({ hasta: ultimo + 10, color: kColorTramoNuevo });
  });
}

export function coloresDePartida(config: ConfigHud, s: Seleccion): Cambio {
  return cambiarCasillas(config, s, (celda) => {
    const defecto = celda.codigo === undefined ? undefined : kUmbralesPorDefecto[celda.codigo];
    if (defecto) celda.colores = defecto.map((u) => ({ ...u }));
  });
}

export function fijarCondicionesCasillas(config: ConfigHud, s: Seleccion, condiciones: CondicionesHud | null): Cambio {
  return cambiarCasillas(config, s, (celda) => void (celda.condiciones = structuredClone(condiciones)));
}

// ---- the grid of the chosen block

export function anadirFila(config: ConfigHud, s: Seleccion): Cambio {
  const c = copiaDelBloque(config, s);
  if (!c) return null;
  const filas = c.bloque.filas;
  if (filas.length >= kMaxFilas) return aviso("hud.avisoFilas");
  const donde = c.casillas.length > 0 ? c.casillas[0].fila + 1 : filas.length;
  filas.splice(donde, 0, Array.from({ length: filas[0].length }, celdaVacia));
  return hecho(c.copia, s);
}

export function anadirColumna(config: ConfigHud, s: Seleccion): Cambio {
  const c = copiaDelBloque(config, s);
  if (!c) return null;
  const filas = c.bloque.filas;
  if (filas[0].length >= kMaxColumnas) return aviso("hud.avisoColumnas");
  const donde = c.casillas.length > 0 ? c.casillas[0].columna + 1 : filas[0].length;
  for (const fila of filas) fila.splice(donde, 0, celdaVacia());
  return hecho(c.copia, s);
}

export function quitarFila(config: ConfigHud, s: Seleccion): Cambio {
  const c = copiaDelBloque(config, s);
  if (!c) return null;
  if (c.casillas.length === 0) return aviso("hud.eligeCasillaAntes");
  if (c.bloque.filas.length <= 1) return null;
  c.bloque.filas.splice(c.casillas[0].fila, 1);
  return hecho(c.copia, { ...s, casillas: [], ancla: null });
}

export function quitarColumna(config: ConfigHud, s: Seleccion): Cambio {
  const c = copiaDelBloque(config, s);
  if (!c) return null;
  if (c.casillas.length === 0) return aviso("hud.eligeCasillaAntes");
  if (c.bloque.filas[0].length <= 1) return null;
  const columna = c.casillas[0].columna;
  for (const fila of c.bloque.filas) {
    fila.splice(columna, 1);
    fila.forEach((celda, i) => (celda.span = Math.min(celda.span, fila.length - i)));
  }
  return hecho(c.copia, { ...s, casillas: [], ancla: null });
}

// Cells of one row: the leftmost spans up to the rightmost; the cells it covers keep their content.
export function unirCasillas(config: ConfigHud, s: Seleccion): Cambio {
  const c = copiaDelBloque(config, s);
  if (!c) return null;
  const fila = c.casillas[0]?.fila;
  if (c.casillas.length < 2 || c.casillas.some((k) => k.fila !== fila)) return aviso("hud.unirAyuda");
  const columnas = c.casillas.map((k) => k.columna);
  const izquierda = Math.min(...columnas);
  c.bloque.filas[fila][izquierda].span = Math.max(...columnas) - izquierda + 1;
  const sola = { fila, columna: izquierda };
  return hecho(c.copia, { ...s, casillas: [sola], ancla: sola });
}

export function separarCasillas(config: ConfigHud, s: Seleccion): Cambio {
  const c = copiaDelBloque(config, s);
  if (!c || !c.casillas.some((k) => c.bloque.filas[k.fila][k.columna].span > 1)) return null;
  for (const k of c.casillas) c.bloque.filas[k.fila][k.columna].span = 1;
  return hecho(c.copia, s);
}

// ---- blocks

export function cambiarBloque(config: ConfigHud, s: Seleccion, cambio: (b: Bloque) => void): Cambio {
  const c = copiaDelBloque(config, s);
  if (!c) return null;
  cambio(c.bloque);
  return hecho(c.copia, s);
}

function acotarSitio(n: number): number {
  return Math.min(kLimiteSitio, Math.max(-kLimiteSitio, Math.round(n)));
}

// A block dragged by its handle: its place kept within reach of the seat.
export function moverBloque(config: ConfigHud, s: Seleccion, bloque: string, x: number, y: number): Cambio {
  const elegido = elegirBloque(s, bloque);
  return cambiarBloque(config, elegido, (b) => {
    b.x = acotarSitio(x);
    b.y = acotarSitio(y);
  });
}

export function nuevaTabla(config: ConfigHud, s: Seleccion): Cambio {
  const copia = structuredClone(config);
  const bloques = disposicionDe(copia, s).bloques;
  const n = bloques.length;
  if (n >= kMaxBloques) return aviso("hud.avisoBloques");
  const bloque = { ...nuevoBloque(2, 4, traducir("hud.tablaN", { n: n + 1 })), x: 40 * (n % 4), y: 6 + 30 * n };
  bloques.push(bloque);
  return hecho(copia, elegirBloque(s, bloque.id));
}

// The copy sits 20 pixels right of and below the original, kept within reach of the seat.
export function duplicarBloque(config: ConfigHud, s: Seleccion): Cambio {
  const original = bloqueElegido(config, s);
  if (!original) return null;
  const copia = structuredClone(config);
  const bloques = disposicionDe(copia, s).bloques;
  if (bloques.length >= kMaxBloques) return aviso("hud.avisoBloques");
  const duplicado: Bloque = {
    ...structuredClone(original),
    id: nuevoIdHud(),
    x: acotarSitio(original.x + 20),
    y: acotarSitio(original.y + 20),
  };
  bloques.push(duplicado);
  return hecho(copia, elegirBloque(s, duplicado.id));
}

export function borrarBloque(config: ConfigHud, s: Seleccion): Cambio {
  if (!bloqueElegido(config, s)) return null;
  const copia = structuredClone(config);
  const d = disposicionDe(copia, s);
  d.bloques = d.bloques.filter((b) => b.id !== s.bloque);
  return hecho(copia, seleccionInicial(s.disposicion));
}

// ---- layouts and the design

export function nuevaDisposicion(config: ConfigHud): Cambio {
  if (config.disposiciones.length >= kMaxDisposiciones) return null;
  const copia = structuredClone(config);
  const n = copia.disposiciones.length + 1;
  copia.disposiciones.push({
    id: nuevoIdHud(),
    nombre: traducir("hud.disposicionN", { n }),
    mesa: "todas",
    bloques: [nuevoBloque(2, 4, traducir("hud.tablaN", { n: 1 }))],
  });
  return hecho(copia, seleccionInicial(n - 1));
}

export function borrarDisposicion(config: ConfigHud, s: Seleccion): Cambio {
  if (config.disposiciones.length <= 1) return null;
  const copia = structuredClone(config);
  const indice = Math.min(s.disposicion, copia.disposiciones.length - 1);
  copia.disposiciones.splice(indice, 1);
  return hecho(copia, seleccionInicial(Math.max(0, indice - 1)));
}

export function cambiarDisposicion(config: ConfigHud, s: Seleccion, cambio: (d: Disposicion) => void): Cambio {
  const copia = structuredClone(config);
  cambio(disposicionDe(copia, s));
  return hecho(copia, s);
}

export function fijarMostrar(config: ConfigHud, s: Seleccion, mostrar: Quien): Cambio {
  return hecho({ ...structuredClone(config), mostrar }, s);
}

// A bound of the display conditions typed in a box: trimmed, its first comma a decimal point; empty, not a
// number or negative gives none.
export function limiteTecleado(texto: string): number | null {
  const limpio = texto.trim().replace(",", ".");
  if (limpio === "") return null;
  const n = Number(limpio);
  return Number.isFinite(n) && n >= 0 ? n : null;
}
