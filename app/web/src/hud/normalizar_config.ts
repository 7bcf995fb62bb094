// The reader of HUD designs: any JSON value in, a valid design out. Also converts the older single-grid format.
import { esColor, esObjeto, type Objeto } from "../comun/lectura";
import { esId, numeroEntre, palabra, textoCortado } from "./lectura";
import {
  type Alinear,
  type Bloque,
  type Celda,
  celdaStat,
  celdaVacia,
  type CondicionesHud,
  condicionesPorDefecto,
  type ConfigHud,
  type Disposicion,
  kMaxBloques,
  kMaxColumnas,
  kMaxDisposiciones,
  kMaxFilas,
  kPosiciones,
  type MesaHud,
  nuevoBloque,
  nuevoIdHud,
  type Quien,
  rellenarFilas,
  type Sitio,
  type TipoCelda,
  type Umbral,
} from "./modelo";
import { disposicionBasica, plantillaHud } from "./plantillas";

const kTipos: readonly TipoCelda[] = [
  "vacia",
  "texto",
  "stat",
  "nick",
  "manos",
  "notaMano",
  "notaJugador",
  "notaRapida",
  "marcador",
];
const kMesas: readonly MesaHud[] = ["todas", "hu", "3max", "6max", "9max", "popup"];
const kQuien: readonly Quien[] = ["todos", "heroe", "rivales"];
const kMaxUmbrales = 6;
const kMaxSitios = 60;
const kLargoNombre = 40;
const kLargoTexto = 24;
const kClaveAsiento = /^\d{1,2}-\d{1,2}$/;
const kCodigoStat = /^(p:[a-z0-9]{1,20}|[a-z0-9_]{1,20})$/;

export function esCodigoCelda(valor: unknown): valor is string {
  return typeof valor === "string" && kCodigoStat.test(valor);
}

function colorONulo(valor: unknown): string | null {
  return esColor(valor) ? valor : null;
}

function lista(valor: unknown): unknown[] {
  return Array.isArray(valor) ? valor : [];
}

function redondoEntre(valor: unknown, min: number, max: number, porDefecto: number): number {
  const n = numeroEntre(valor, min, max);
  return n === null ? porDefecto : Math.round(n);
}

export function normalizarUmbrales(valor: unknown): Umbral[] {
  return lista(valor)
    .filter(esObjeto)
    .filter((u) => typeof u.hasta === "number" && Number.isFinite(u.hasta) && esColor(u.color))
    .map((u) => ({ hasta: u.hasta as number, color: (u.color as string).toLowerCase() }))
    .sort((a, b) => a.hasta - b.hasta)
    .slice(0, kMaxUmbrales);
}

function posiciones(valor: unknown): string[] {
  return lista(valor).filter((p): p is string => typeof p === "string" && kPosiciones.includes(p));
}

export function normalizarCondiciones(valor: unknown): CondicionesHud {
  const c = condicionesPorDefecto();
  if (!esObjeto(valor)) return c;
  return {
    quien: palabra(valor.quien, kQuien, "todos"),
    posiciones: posiciones(valor.posiciones),
    misPosiciones: posiciones(valor.misPosiciones),
    manosMin: numeroEntre(valor.manosMin, 0, 1_000_000_000),
    manosMax: numeroEntre(valor.manosMax, 0, 1_000_000_000),
    stackMin: numeroEntre(valor.stackMin, 0, 1_000_000),
    stackMax: numeroEntre(valor.stackMax, 0, 1_000_000),
    ocultarReplayer: valor.ocultarReplayer === true,
  };
}

export function normalizarCelda(valor: unknown): Celda {
  const vacia = celdaVacia();
  if (!esObjeto(valor)) return vacia;
  let tipo = palabra(valor.tipo, kTipos, "vacia");
  const codigo = tipo === "stat" && esCodigoCelda(valor.codigo) ? valor.codigo : undefined;
  if (tipo === "stat" && codigo === undefined) tipo = "vacia";
  const bordes = esObjeto(valor.bordes) ? valor.bordes : {};
  const celda: Celda = {
    tipo,
    texto: textoCortado(valor.texto, kLargoTexto),
    fondo: colorONulo(valor.fondo),
    color: colorONulo(valor.color),
    negrita: valor.negrita === true,
    tamano: numeroEntre(valor.tamano, 8, 20),
    alinear: palabra<Alinear>(valor.alinear, ["izquierda", "derecha"], "centro"),
    span: redondoEntre(valor.span, 1, kMaxColumnas, 1),
    colores: normalizarUmbrales(valor.colores),
    decimales: redondoEntre(valor.decimales, 0, 2, 0),
    condiciones: valor.condiciones == null ? null : normalizarCondiciones(valor.condiciones),
    popup: esId(valor.popup) ? valor.popup : "",
    bordes: {
      arriba: bordes.arriba === true,
      derecha: bordes.derecha === true,
      abajo: bordes.abajo === true,
      izquierda: bordes.izquierda === true,
    },
    bordeColor: colorONulo(valor.bordeColor),
    bordeGrosor: valor.bordeGrosor === 2 || valor.bordeGrosor === 3 ? valor.bordeGrosor : 1,
    colorMarcador: valor.colorMarcador === true,
  };
  if (codigo !== undefined) celda.codigo = codigo;
  return celda;
}

function asientos(valor: unknown): Record<string, Sitio> {
  const sitios: Record<string, Sitio> = {};
  if (!esObjeto(valor)) return sitios;
  for (const [clave, sitio] of Object.entries(valor).slice(0, kMaxSitios)) {
    if (!kClaveAsiento.test(clave) || !esObjeto(sitio)) continue;
    const x = numeroEntre(sitio.x, -600, 600);
    const y = numeroEntre(sitio.y, -600, 600);
    if (x !== null && y !== null) sitios[clave] = { x: Math.round(x), y: Math.round(y) };
  }
  return sitios;
}

function ocultos(valor: unknown): string[] {
  const claves = lista(valor).filter((c): c is string => typeof c === "string" && kClaveAsiento.test(c));
  return [...new Set(claves)].slice(0, kMaxSitios);
}

export function normalizarBloque(valor: unknown): Bloque | null {
  if (!esObjeto(valor) || !Array.isArray(valor.filas)) return null;
  const filas = valor.filas
    .slice(0, kMaxFilas)
    .map((fila) => (Array.isArray(fila) ? fila.slice(0, kMaxColumnas).map(normalizarCelda) : []));
  if (filas.length === 0) return null;
  const base = nuevoBloque(0, 0);
  return {
    id: esId(valor.id) ? valor.id : base.id,
    nombre: textoCortado(valor.nombre, kLargoNombre),
    x: redondoEntre(valor.x, -600, 600, 0),
    y: redondoEntre(valor.y, -600, 600, 6),
    filas: rellenarFilas(filas),
    fondo: esColor(valor.fondo) ? valor.fondo : base.fondo,
    borde: esColor(valor.borde) ? valor.borde : base.borde,
    opacidad: numeroEntre(valor.opacidad, 0.3, 1) ?? base.opacidad,
    tamano: redondoEntre(valor.tamano, 8, 20, base.tamano),
    minMuestra: redondoEntre(valor.minMuestra, 0, 1000, base.minMuestra),
    condiciones: normalizarCondiciones(valor.condiciones),
    asientos: asientos(valor.asientos),
    ocultos: ocultos(valor.ocultos),
  };
}

function normalizarDisposicion(valor: Objeto): Disposicion {
  return {
    id: esId(valor.id) ? valor.id : "",
    nombre: textoCortado(valor.nombre, kLargoNombre) || "General",
    mesa: palabra(valor.mesa, kMesas, "todas"),
    bloques: lista(valor.bloques)
      .slice(0, kMaxBloques)
      .map(normalizarBloque)
      .filter((b): b is Bloque => b !== null),
  };
}

function idLibre(usados: Set<string>): string {
  let id = nuevoIdHud();
  while (usados.has(id)) id = nuevoIdHud();
  return id;
}

// The older format: rows of statistic codes with per-code thresholds and labels, one block.
function convertirAntiguo(valor: Objeto): ConfigHud {
  const filas = lista(valor.filas)
    .filter(Array.isArray)
    .map((fila) => fila.filter(esCodigoCelda))
    .filter((fila) => fila.length > 0);
  if (filas.length === 0) return plantillaHud("basico");
  const colores = esObjeto(valor.colores) ? valor.colores : {};
  const etiquetas = esObjeto(valor.etiquetas) ? valor.etiquetas : {};
  const celda = (codigo: string): Celda => ({
    ...celdaStat(codigo),
    colores: normalizarUmbrales(colores[codigo]),
    texto: textoCortado(etiquetas[codigo], 4),
  });
  const bloque: Bloque = {
    ...nuevoBloque(0, 0, "Principal"),
    filas: rellenarFilas(filas.map((fila) => fila.map(celda))),
    tamano: redondoEntre(valor.tamano, 8, 20, 11),
    opacidad: numeroEntre(valor.opacidad, 0.3, 1) ?? 0.85,
    minMuestra: redondoEntre(valor.minMuestra, 0, 1000, 20),
  };
  return { disposiciones: [{ id: nuevoIdHud(), nombre: "General", mesa: "todas", bloques: [bloque] }], mostrar: "todos" };
}

export function normalizarConfigHud(valor: unknown): ConfigHud {
  if (!esObjeto(valor)) return plantillaHud("basico");
  if (!Array.isArray(valor.disposiciones)) return convertirAntiguo(valor);
  let disposiciones = valor.disposiciones.filter(esObjeto).slice(0, kMaxDisposiciones).map(normalizarDisposicion);
  if (!disposiciones.some((d) => d.mesa !== "popup")) {
    disposiciones = [disposicionBasica(), ...disposiciones].slice(0, kMaxDisposiciones);
  }
  const usados = new Set<string>();
  for (const d of disposiciones) {
    if (d.id === "" || usados.has(d.id)) d.id = idLibre(new Set([...usados, ...disposiciones.map((o) => o.id)]));
    usados.add(d.id);
  }
  const popups = new Set(disposiciones.filter((d) => d.mesa === "popup").map((d) => d.id));
  for (const d of disposiciones) {
    for (const b of d.bloques) {
      for (const fila of b.filas) {
        for (const c of fila) if (!popups.has(c.popup)) c.popup = "";
      }
    }
  }
  return { disposiciones, mostrar: palabra(valor.mostrar, kQuien, "todos") };
}
