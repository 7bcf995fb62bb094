// Saved filters (at most 50, by unique trimmed name) and the filters file that carries them between computers.
import { cortar, esObjeto, textoHasta } from "../comun/lectura";
import { borrarConNombre, listaGuardada } from "./almacen_lista";
import { fallaFiltro } from "./comprobar";
import { copiarFiltro, type FiltroEditable, filtroPorDefecto, leerFiltro } from "./filtro";

export interface FiltroGuardado {
  nombre: string;
  filtro: FiltroEditable;
}

export const kMaximoFiltros = 50;
export const kFormatoFiltros = "talvex-tracker-filtros";

const nombreLimpio = (nombre: string) => cortar(nombre.trim(), 60);

// A stored filter of unknown age: laid over the default filter, then copied.
const sobreDefecto = (filtro: object) => copiarFiltro({ ...filtroPorDefecto(), ...filtro } as FiltroEditable);

// Bad entries are dropped one by one: a single malformed entry must not empty the list (and let the next change
// overwrite the rest).
function leerLista(valor: unknown): FiltroGuardado[] {
  const salida: FiltroGuardado[] = [];
  const vistos = new Set<string>();
  for (const entrada of Array.isArray(valor) ? valor : []) {
    if (!esObjeto(entrada) || typeof entrada.nombre !== "string" || !esObjeto(entrada.filtro)) continue;
    const nombre = nombreLimpio(entrada.nombre);
    if (nombre === "" || vistos.has(nombre)) continue;
    vistos.add(nombre);
    let filtro: FiltroEditable;
    try {
      filtro = sobreDefecto(entrada.filtro);
    } catch {
      continue;
    }
    salida.push({ nombre, filtro });
    if (salida.length >= kMaximoFiltros) break;
  }
  return salida;
}

export const filtrosGuardados = listaGuardada("talvex-tracker.filtros.v1", leerLista);

export function guardarFiltro(nombre: string, filtro: FiltroEditable): void {
  const limpio = nombreLimpio(nombre);
  if (limpio === "") return;
  const resto = filtrosGuardados.leer().filter((g) => g.nombre !== limpio);
  filtrosGuardados.escribir([...resto, { nombre: limpio, filtro: copiarFiltro(filtro) }].slice(-kMaximoFiltros));
}

export function importarFiltrosGuardados(lista: readonly { nombre: string; filtro: FiltroEditable }[]): {
  anadidos: number;
  sustituidos: number;
  fuera: number;
} {
  const actual = [...filtrosGuardados.leer()];
  const cuenta = { anadidos: 0, sustituidos: 0, fuera: 0 };
  for (const entrada of lista) {
    const nombre = nombreLimpio(entrada.nombre);
    if (nombre === "") continue;
    const filtro = sobreDefecto(entrada.filtro);
    const sitio = actual.findIndex((g) => g.nombre === nombre);
    if (sitio >= 0) {
      actual[sitio] = { nombre, filtro };
      cuenta.sustituidos++;
    } else if (actual.length < kMaximoFiltros) {
      actual.push({ nombre, filtro });
      cuenta.anadidos++;
    } else {
      cuenta.fuera++;
    }
  }
  if (cuenta.anadidos + cuenta.sustituidos > 0) filtrosGuardados.escribir(actual);
  return cuenta;
}

// A filter of a file that the back end would refuse fails every view it is applied to: it is left out, with
// the reason the back end would give. Statistic codes are checked against `codigos` when given.
export function importables(
  lista: readonly FiltroGuardado[],
  codigos?: ReadonlySet<string>,
): { filtros: FiltroGuardado[]; rechazados: { nombre: string; motivo: string }[] } {
  const filtros: FiltroGuardado[] = [];
  const rechazados: { nombre: string; motivo: string }[] = [];
  for (const g of lista) {
    const motivo = fallaFiltro(g.filtro, codigos);
    if (motivo === null) filtros.push(g);
    else rechazados.push({ nombre: g.nombre, motivo });
  }
  return { filtros, rechazados };
}

export function renombrarFiltro(anterior: string, nuevo: string): boolean {
  const nombre = nombreLimpio(nuevo);
  const actual = filtrosGuardados.leer();
  if (nombre === "" || actual.some((g) => g.nombre === nombre && g.nombre !== anterior)) return false;
  if (!actual.some((g) => g.nombre === anterior)) return false;
  filtrosGuardados.escribir(actual.map((g) => (g.nombre === anterior ? { ...g, nombre } : g)));
  return true;
}

export function sustituirFiltro(nombre: string, filtro: FiltroEditable): void {
  const actual = filtrosGuardados.leer();
  if (!actual.some((g) => g.nombre === nombre)) return;
  filtrosGuardados.escribir(actual.map((g) => (g.nombre === nombre ? { nombre, filtro: copiarFiltro(filtro) } : g)));
}

export function borrarFiltro(nombre: string): void {
  borrarConNombre(filtrosGuardados, nombre);
}

// The file keeps each filter's conditions and player group; the player and the alias stay on this computer.
export function documentoFiltros(lista: readonly FiltroGuardado[], ahora: Date = new Date()): string {
  const filtros = lista.map(({ nombre, filtro }) => ({ nombre, filtro: { ...copiarFiltro(filtro), jugador: "", alias: null } }));
  return JSON.stringify({ formato: kFormatoFiltros, version: 1, exportado: ahora.toISOString(), filtros }, null, 2);
}

export type ErrorDocumentoFiltros = "json" | "formato" | "version";

export function leerDocumentoFiltros(
  texto: string,
): { filtros: FiltroGuardado[] } | { error: ErrorDocumentoFiltros } {
  let valor: unknown;
  try {
    valor = JSON.parse(texto);
  } catch {
    return { error: "json" };
  }
  if (!esObjeto(valor) || valor.formato !== kFormatoFiltros || !Array.isArray(valor.filtros)) {
    return { error: "formato" };
  }
  if (typeof valor.version !== "number" || !(valor.version <= 1)) return { error: "version" };
  const filtros: FiltroGuardado[] = [];
  for (const entrada of valor.filtros.slice(0, kMaximoFiltros)) {
    if (!esObjeto(entrada) || !textoHasta(entrada.nombre, 200)) continue;
    const nombre = nombreLimpio(entrada.nombre);
    if (nombre !== "") filtros.push({ nombre, filtro: leerFiltro(entrada.filtro) });
  }
  return { filtros };
}
