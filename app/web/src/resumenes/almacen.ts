// The user's summaries and the active one, kept as one setting. Every load and save keeps the built-in example
// current (rebuilt when its texts changed), and the list is read again when another window writes it.
import { type Signal, signal } from "@preact/signals";

import { type AlmacenTexto, claveAjuste } from "../comun/clave_ajuste";
import { compartir } from "../comun/compartir";
import { cortar } from "../comun/lectura";
import { borrarPropiasDeResumen, copiarPropiasDeResumen, guardarPropiasDeResumen } from "../estadisticas/propias";
import { almacenEspejo } from "../nucleo/espejo";
import { compactarResumen } from "./compacto";
import { borrarFotosDeResumen } from "./fotos";
import {
  type CeldaResumen,
  type DocumentoResumen,
  esCodigoPropio,
  idAleatorio,
  kPrefijoPropia,
  leerCelda,
  leerPagina,
  leerResumen,
  nombrePorDefecto,
  type PaginaResumen,
} from "./modelo";
import { type Ejemplo, ejemploResumen, firmaEjemplo, kVersionEjemplo, resumenNuevo } from "./plantillas";

export const kClaveResumenes = "talvex-tracker.resumenes.v1";
export const kMaximoResumenes = 30;
const kLargoUnico = 35;

export interface EstadoResumenes {
  lista: DocumentoResumen[];
  activo: string;
}

interface Leido extends EstadoResumenes {
  // The example written afresh by this reading, whose statistics still have to be stored.
  ejemplo: Ejemplo | null;
}

function idLibre(usados: ReadonlySet<string>): string {
  for (;;) {
    const id = idAleatorio();
    if (!usados.has(id)) return id;
  }
}

// The first 30 summaries that read, every id seen before replaced.
export function leerListaResumenes(valor: unknown, leerUna: (valor: unknown) => PaginaResumen | null = leerPagina): DocumentoResumen[] {
  const ids = new Set<string>();
  const salida: DocumentoResumen[] = [];
  for (const entrada of Array.isArray(valor) ? valor : []) {
    if (salida.length >= kMaximoResumenes) break;
    const resumen = leerResumen(entrada, nombrePorDefecto, leerUna);
    if (!resumen) continue;
    if (ids.has(resumen.id)) resumen.id = idLibre(ids);
    ids.add(resumen.id);
    salida.push(resumen);
  }
  return salida;
}

// Exactly one example, current for the interface texts; a stale one is rebuilt under its own id.
export function conEjemploAlDia(lista: readonly DocumentoResumen[]): { lista: DocumentoResumen[]; ejemplo: Ejemplo | null } {
  const indice = lista.findIndex((r) => r.ejemplo > 0);
  const salida = lista.map((r, i) => (i !== indice && r.ejemplo > 0 ? { ...r, ejemplo: 0, ejemploFirma: "" } : r));
  if (indice < 0) {
    const ejemplo = ejemploResumen(idLibre(new Set(lista.map((r) => r.id))));
    return { lista: [ejemplo.resumen, ...salida].slice(0, kMaximoResumenes), ejemplo };
  }
  const actual = lista[indice];
  if (actual.ejemplo >= kVersionEjemplo && actual.ejemploFirma === firmaEjemplo()) return { lista: salida, ejemplo: null };
  const ejemplo = ejemploResumen(actual.id);
  salida[indice] = ejemplo.resumen;
  return { lista: salida, ejemplo };
}

const activoEn = (lista: readonly DocumentoResumen[], activo: unknown) =>
  lista.some((r) => r.id === activo) ? (activo as string) : lista[0].id;

export function leerEstadoResumenes(valor: unknown, leerUna: (valor: unknown) => PaginaResumen | null = leerPagina): Leido {
  const guardado = typeof valor === "object" && valor !== null ? (valor as Record<string, unknown>) : {};
  const { lista, ejemplo } = conEjemploAlDia(leerListaResumenes(guardado.lista, leerUna));
  return { lista, activo: activoEn(lista, guardado.activo), ejemplo };
}

export function nombreUnico(nombre: string, lista: readonly DocumentoResumen[], salvo: string | null = null): string {
  const base = cortar(nombre, kLargoUnico);
  const usados = new Set(lista.filter((r) => r.id !== salvo).map((r) => r.nombre));
  if (!usados.has(base)) return base;
  for (let n = 2; ; n++) if (!usados.has(`${base} (${n})`)) return `${base} (${n})`;
}

// The "p:" codes of every cell changed through the map; other codes stay.
export function cambiarCodigosPropios(resumen: DocumentoResumen, mapa: ReadonlyMap<string, string>): DocumentoResumen {
  const copia = structuredClone(resumen);
  for (const pagina of copia.paginas) {
    for (const fila of pagina.filas) {
      for (const celda of fila) {
        const nuevo = esCodigoPropio(celda.codigo) ? mapa.get(celda.codigo.slice(kPrefijoPropia.length)) : undefined;
        if (nuevo !== undefined) celda.codigo = `${kPrefijoPropia}${nuevo}`;
      }
    }
  }
  return copia;
}

export interface AlmacenResumenes {
  readonly estado: Signal<EstadoResumenes>;
  cargar(): void;
  guardar(lista: readonly DocumentoResumen[], activo: string): void;
  nuevo(): string | null;
  duplicar(id: string): string | null;
  borrar(id: string): boolean;
  sustituir(resumen: DocumentoResumen): void;
  elegir(id: string): void;
  // Adds a summary already checked (an import) and makes it the active one; false when the list is full.
  anadir(resumen: DocumentoResumen): boolean;
}

export function almacenResumenes(almacen: AlmacenTexto = almacenEspejo): AlmacenResumenes {
  const ajuste = claveAjuste(kClaveResumenes, leerEstadoResumenes, almacen);
  let estado: Signal<EstadoResumenes> | null = null;

  const aplicar = ({ lista, activo, ejemplo }: Leido) => {
    if (ejemplo) guardarPropiasDeResumen(ejemplo.propias, ejemplo.resumen.id);
    senal().value = { lista, activo };
  };
  const senal = () => {
    if (!estado) {
      estado = signal<EstadoResumenes>({ lista: [], activo: "" });
      aplicar(ajuste.leer());
      ajuste.seguir(aplicar);
    }
    return estado;
  };

  const actual = () => senal().value;

  // A page or cell already in the list was read when it got there and is never changed in place, so only the
  // others are read, each page sharing with the page given what reading left as it was (a key typed in one cell
  // of a full sheet reads that one cell).
  const guardar = (lista: readonly DocumentoResumen[], activo: string) => {
    const leidas = new Set(actual().lista.flatMap((r) => r.paginas));
    const celdas = new Set<unknown>();
    for (const pagina of leidas) for (const fila of pagina.filas) for (const celda of fila) celdas.add(celda);
    const leerCeldaNueva = (valor: unknown) => (celdas.has(valor) ? (valor as CeldaResumen) : leerCelda(valor));
    const leerUna = (valor: unknown) => {
      if (leidas.has(valor as PaginaResumen)) return valor as PaginaResumen;
      const leida = leerPagina(valor, leerCeldaNueva);
      return leida && compartir(leida, valor);
    };
    const leido = leerEstadoResumenes({ lista, activo }, leerUna);
    // Serialised when the mirror sends it (or a reader asks): the list is never changed in place, and a key typed
    // into a cell of a full sheet does not pay for writing out every summary.
    const texto = () => JSON.stringify({ lista: leido.lista.map(compactarResumen), activo: leido.activo });
    try {
      if (almacen.setItemPerezoso) almacen.setItemPerezoso(kClaveResumenes, texto);
      else almacen.setItem(kClaveResumenes, texto());
    } catch {
      // The list stays in memory; the mirror reports refused writes itself.
    }
    aplicar(leido);
  };

  return {
    get estado() {
      return senal();
    },
    cargar: () => aplicar(ajuste.leer()),
    guardar,
    nuevo() {
      const { lista } = actual();
      if (lista.length >= kMaximoResumenes) return null;
      const resumen = resumenNuevo(nombreUnico(nombrePorDefecto(), lista));
      guardar([...lista, resumen], resumen.id);
      return resumen.id;
    },
    duplicar(id) {
      const { lista } = actual();
      const original = lista.find((r) => r.id === id);
      if (!original || lista.length >= kMaximoResumenes) return null;
      const nuevoId = idLibre(new Set(lista.map((r) => r.id)));
      const mapa = copiarPropiasDeResumen(id, nuevoId);
      if (!mapa) return null;
      const copia = {
        ...cambiarCodigosPropios(original, mapa),
        id: nuevoId,
        nombre: nombreUnico(original.nombre, lista),
        ejemplo: 0,
        ejemploFirma: "",
      };
      guardar([...lista, copia], nuevoId);
      return nuevoId;
    },
    borrar(id) {
      const { lista, activo } = actual();
      const resumen = lista.find((r) => r.id === id);
      if (!resumen || lista.length <= 1 || resumen.ejemplo > 0) return false;
      borrarPropiasDeResumen(id);
      borrarFotosDeResumen(id);
      guardar(
        lista.filter((r) => r.id !== id),
        activo === id ? lista[0].id : activo,
      );
      return true;
    },
    sustituir(resumen) {
      const { lista, activo } = actual();
      if (lista.some((r) => r.id === resumen.id)) guardar(lista.map((r) => (r.id === resumen.id ? resumen : r)), activo);
    },
    elegir(id) {
      const { lista } = actual();
      if (lista.some((r) => r.id === id)) guardar(lista, id);
    },
    anadir(resumen) {
      const { lista } = actual();
      if (lista.length >= kMaximoResumenes) return false;
      guardar([...lista, resumen], resumen.id);
      return true;
    },
  };
}

export const resumenesGuardados = almacenResumenes();
