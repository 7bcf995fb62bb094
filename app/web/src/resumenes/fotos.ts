// Saved computations of summaries (a whole computed summary under a name, reopened without asking the back end)
// and the statistic-detail panels computed while one is shown.
import { type AlmacenTexto, leerTexto } from "../comun/clave_ajuste";
import { cortar, esObjeto } from "../comun/lectura";
import { type FiltroEditable, leerFiltro } from "../filtros/filtro";
import { almacenEspejo, seguirCambios } from "../nucleo/espejo";
import { idiomaActual } from "../textos";
import { type DatosGuardados, leerDatosGuardados } from "./datos";
import { esIdResumen } from "./modelo";

export interface FotoResumen {
  id: string;
  nombre: string;
  fecha: string;
  descripcion: string;
  // By page id + "|" + tab id (empty for a page without tabs).
  paginas: Record<string, DatosGuardados>;
  filtro: FiltroEditable;
  esHeroe: boolean | null;
}

export type FotosPorResumen = Record<string, FotoResumen[]>;

export const kClaveFotos = "talvex-tracker.resumenes-fotos.v2";
export const kClaveFotosAnterior = "talvex-tracker.resumenes-fotos.v1";
export const kClavePaneles = "talvex-tracker.resumenes-paneles.v1";
export const kMaximoFotos = 20;
export const kMaximoPaneles = 400;
export const kLimiteAlmacen = 64 * 1024 * 1024;
export const kErrorDemasiadoGrande = "dato demasiado grande para el almacen";

const espacios = (texto: string) => texto.replace(/\s+/g, " ").trim();

function leerFoto(valor: unknown): FotoResumen | null {
  if (!esObjeto(valor) || !esIdResumen(valor.id)) return null;
  const fecha = typeof valor.fecha === "string" ? cortar(valor.fecha, 40) : "";
  const descripcion = typeof valor.descripcion === "string" ? cortar(valor.descripcion, 300) : "";
  const nombre = cortar(espacios(typeof valor.nombre === "string" ? valor.nombre : ""), 60);
  const paginas: Record<string, DatosGuardados> = {};
  if (esObjeto(valor.paginas)) {
    for (const [clave, datos] of Object.entries(valor.paginas)) {
      const leidos = leerDatosGuardados(datos);
      if (leidos) paginas[clave] = leidos;
    }
  }
  const filtro = leerFiltro(valor.filtro);
  const dado = esObjeto(valor.filtro) ? valor.filtro : {};
  filtro.jugador = typeof dado.jugador === "string" ? cortar(dado.jugador, 200) : "";
  filtro.alias = Number.isSafeInteger(dado.alias) && (dado.alias as number) > 0 ? (dado.alias as number) : null;
  return {
    id: valor.id,
    nombre: nombre || cortar(espacios(descripcion), 60) || [...fecha].slice(0, 10).join(""),
    fecha,
    descripcion,
    paginas,
    filtro,
    esHeroe: typeof valor.esHeroe === "boolean" ? valor.esHeroe : null,
  };
}

export function leerFotos(valor: unknown): FotosPorResumen {
  const salida: FotosPorResumen = {};
  if (!esObjeto(valor)) return salida;
  for (const [resumen, lista] of Object.entries(valor)) {
    if (!esIdResumen(resumen) || !Array.isArray(lista)) continue;
    const ids = new Set<string>();
    const fotos: FotoResumen[] = [];
    for (const entrada of lista) {
      if (fotos.length >= kMaximoFotos) break;
      const foto = leerFoto(entrada);
      if (!foto || ids.has(foto.id)) continue;
      ids.add(foto.id);
      fotos.push(foto);
    }
    if (fotos.length > 0) salida[resumen] = fotos;
  }
  return salida;
}

// The current time in milliseconds and four random characters, in base 36.
export function idFoto(ahora = Date.now()): string {
  const azar = Array.from({ length: 4 }, () => Math.floor(Math.random() * 36).toString(36)).join("");
  return `${ahora.toString(36)}${azar}`.slice(0, 16);
}

// The store refuses a value past its limit in UTF-8 bytes; counted only when the text could come near it.
function bytesUtf8(texto: string, limite: number): number {
  return texto.length * 3 <= limite ? texto.length : new TextEncoder().encode(texto).length;
}

export type ResultadoGuardarFoto = { fuera: string[] } | { error: string };

export interface AlmacenFotos {
  lista(resumen: string): FotoResumen[];
  guardar(resumen: string, foto: FotoResumen, idioma?: string): ResultadoGuardarFoto;
  borrar(resumen: string, id: string | null): void;
  // Reads the store again (another window wrote it); gives back the removal of the follower.
  seguir(alCambiar: () => void): () => void;
}

export function almacenFotos(
  almacen: AlmacenTexto & { removeItem(clave: string): void },
  limite = kLimiteAlmacen,
): AlmacenFotos {
  let cache: FotosPorResumen | null = null;
  // Another window's write is read again at the next use.
  seguirCambios((clave) => {
    if (clave === kClaveFotos || clave === null) cache = null;
  });
  const leer = (): FotosPorResumen => {
    cache ??= leerFotos(leerTexto(almacen.getItem(kClaveFotos) ?? almacen.getItem(kClaveFotosAnterior)));
    return cache;
  };
  const escribir = (todas: FotosPorResumen): string | null => {
    const texto = JSON.stringify(todas);
    if (bytesUtf8(texto, limite) > limite) return kErrorDemasiadoGrande;
    cache = todas;
    try {
      almacen.setItem(kClaveFotos, texto);
      almacen.removeItem(kClaveFotosAnterior);
    } catch {
      // What is in memory stays; the mirror reports refused writes itself.
    }
    return null;
  };
  return {
    lista: (resumen) => [...(leer()[resumen] ?? [])],
    guardar(resumen, foto, idioma) {
      const todas = { ...leer() };
      const nombre = foto.nombre.toLocaleLowerCase(idioma);
      const anteriores = todas[resumen] ?? [];
      const resto = anteriores.filter((f) => f.id !== foto.id && f.nombre.toLocaleLowerCase(idioma) !== nombre);
      const lista = [foto, ...resto].slice(0, kMaximoFotos);
      const quedan = new Set(lista.map((f) => f.id));
      todas[resumen] = lista;
      const error = escribir(todas);
      if (error) return { error };
      return { fuera: anteriores.filter((f) => !quedan.has(f.id)).map((f) => f.id) };
    },
    borrar(resumen, id) {
      const todas = { ...leer() };
      const lista = todas[resumen];
      if (!lista) return;
      const resto = id === null ? [] : lista.filter((f) => f.id !== id);
      if (resto.length === lista.length) return;
      if (resto.length > 0) todas[resumen] = resto;
      else delete todas[resumen];
      escribir(todas);
    },
    seguir: (alCambiar) =>
      seguirCambios((clave) => {
        if (clave === kClaveFotos || clave === null) alCambiar();
      }),
  };
}

export const fotosResumenes = almacenFotos(almacenEspejo);

// --- Panel cache -------------------------------------------------------------------------------------------

interface EntradaPaneles {
  fecha: string;
  paneles: Map<string, Record<string, unknown>>;
}

// h1 = (h1 × 33) XOR c from 5381 and h2 = h2 × 31 + c from 0, both unsigned 32-bit, in base 36 one after the other.
export function clavePanel(partes: unknown): string {
  const texto = JSON.stringify(partes);
  let h1 = 5381;
  let h2 = 0;
  for (let i = 0; i < texto.length; i++) {
    const c = texto.charCodeAt(i);
    h1 = ((Math.imul(h1, 33) >>> 0) ^ c) >>> 0;
    h2 = (Math.imul(h2, 31) + c) >>> 0;
  }
  return `${h1.toString(36)}${h2.toString(36)}`;
}

export interface CachePaneles {
  leer(resumen: string, foto: string, fecha: string, panel: string, parte: string): unknown;
  escribir(resumen: string, foto: string, fecha: string, panel: string, parte: string, valor: unknown): void;
  borrar(resumen: string, foto: string | null): void;
}

function leerPaneles(valor: unknown): Map<string, EntradaPaneles> {
  const salida = new Map<string, EntradaPaneles>();
  if (!esObjeto(valor)) return salida;
  for (const [clave, entrada] of Object.entries(valor)) {
    if (!esObjeto(entrada) || typeof entrada.fecha !== "string" || !esObjeto(entrada.paneles)) continue;
    const paneles = new Map<string, Record<string, unknown>>();
    for (const [panel, partes] of Object.entries(entrada.paneles)) if (esObjeto(partes)) paneles.set(panel, { ...partes });
    salida.set(clave, { fecha: entrada.fecha, paneles });
  }
  return salida;
}

// Written through the mirror's lazy write: the panels are serialised once per write to the store (or when the
// window goes away), not at every panel computed, and no timer of the cache's own outlives the window.
export function cachePaneles(almacen: AlmacenTexto): CachePaneles {
  let entradas: Map<string, EntradaPaneles> | null = null;
  const todas = () => (entradas ??= leerPaneles(leerTexto(almacen.getItem(kClavePaneles))));
  const texto = () => {
    const objeto: Record<string, unknown> = {};
    for (const [clave, e] of todas()) objeto[clave] = { fecha: e.fecha, paneles: Object.fromEntries(e.paneles) };
    return JSON.stringify(objeto);
  };
  const programar = () => {
    try {
      if (almacen.setItemPerezoso) almacen.setItemPerezoso(kClavePaneles, texto);
      else almacen.setItem(kClavePaneles, texto());
    } catch {
      // A cache: losing it costs a recomputation.
    }
  };
  return {
    leer(resumen, foto, fecha, panel, parte) {
      const entrada = todas().get(`${resumen}:${foto}`);
      if (!entrada || entrada.fecha !== fecha) return undefined;
      return entrada.paneles.get(panel)?.[parte];
    },
    escribir(resumen, foto, fecha, panel, parte, valor) {
      const clave = `${resumen}:${foto}`;
      let entrada = todas().get(clave);
      if (!entrada || entrada.fecha !== fecha) {
        entrada = { fecha, paneles: new Map() };
        todas().set(clave, entrada);
      }
      const partes = { ...(entrada.paneles.get(panel) ?? {}), [parte]: valor };
      entrada.paneles.delete(panel);
      entrada.paneles.set(panel, partes);
      for (const viejo of entrada.paneles.keys()) {
        if (entrada.paneles.size <= kMaximoPaneles) break;
        entrada.paneles.delete(viejo);
      }
      programar();
    },
    borrar(resumen, foto) {
      let borrado = false;
      for (const clave of [...todas().keys()]) {
        if (foto === null ? clave.startsWith(`${resumen}:`) : clave === `${resumen}:${foto}`) {
          todas().delete(clave);
          borrado = true;
        }
      }
      if (borrado) programar();
    },
  };
}

export const panelesResumenes = cachePaneles(almacenEspejo);

// Saving pushes the oldest records out of the list; their panels go with them.
export function guardarFoto(resumen: string, foto: FotoResumen, idioma: string = idiomaActual()): ResultadoGuardarFoto {
  const resultado = fotosResumenes.guardar(resumen, foto, idioma);
  if ("fuera" in resultado) for (const id of resultado.fuera) panelesResumenes.borrar(resumen, id);
  return resultado;
}

export function borrarFoto(resumen: string, id: string): void {
  fotosResumenes.borrar(resumen, id);
  panelesResumenes.borrar(resumen, id);
}

// A summary that goes takes its saved computations and their panels with it.
export function borrarFotosDeResumen(resumen: string): void {
  fotosResumenes.borrar(resumen, null);
  panelesResumenes.borrar(resumen, null);
}

// The record of a computation just made, named as the user wrote it (or by its filter, or by its date).
export function nuevaFoto(
  nombre: string,
  filtro: FiltroEditable,
  descripcion: string,
  esHeroe: boolean | null,
  paginas: Record<string, DatosGuardados>,
  ahora = new Date(),
): FotoResumen {
  return leerFoto({ id: idFoto(ahora.getTime()), nombre, fecha: ahora.toISOString(), descripcion, paginas, filtro, esHeroe }) as FotoResumen;
}
