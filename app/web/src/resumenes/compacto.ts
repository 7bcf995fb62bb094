// The stored form of a summary: cells keep only what differs from the default cell, and no key holds null, an
// empty text or an empty list. Reading it back through the reader restores every field. Cells and pages are
// never changed in place, so each one's stored form is worked out once.
import { esObjeto } from "../comun/lectura";
import { type CeldaResumen, celdaPorDefecto, type DocumentoResumen, type PaginaResumen } from "./modelo";

const kCeldaPorDefecto = celdaPorDefecto() as unknown as Record<string, unknown>;

const vacio = (v: unknown) => v === null || v === undefined || v === "" || (Array.isArray(v) && v.length === 0);

function sinVacios(valor: unknown): unknown {
  if (Array.isArray(valor)) return valor.map(sinVacios);
  if (!esObjeto(valor)) return valor;
  const salida: Record<string, unknown> = {};
  for (const [clave, v] of Object.entries(valor)) if (!vacio(v)) salida[clave] = sinVacios(v);
  return salida;
}

const igualQuePorDefecto = (clave: string, valor: unknown) => {
  const defecto = kCeldaPorDefecto[clave];
  return valor === defecto || (typeof valor === "object" && JSON.stringify(valor) === JSON.stringify(defecto));
};

// `calcular` worked out once per record: records are never changed in place.
function unaVezPorRegistro<K extends object>(calcular: (registro: K) => unknown): (registro: K) => unknown {
  const hechos = new WeakMap<K, unknown>();
  return (registro) => {
    let valor = hechos.get(registro);
    if (valor === undefined) {
      valor = calcular(registro);
      hechos.set(registro, valor);
    }
    return valor;
  };
}

const celdaCompacta = unaVezPorRegistro((celda: CeldaResumen) => {
  const distintos: Record<string, unknown> = {};
  for (const [clave, valor] of Object.entries(celda)) if (!igualQuePorDefecto(clave, valor)) distintos[clave] = valor;
  return sinVacios(distintos);
});

// The record without its empty keys, the key `lista` (never empty) holding its entries in stored form.
function compacto<T extends object, K extends keyof T>(registro: T, lista: K, compactar: (entrada: T[K]) => unknown): unknown {
  const salida: Record<string, unknown> = {};
  for (const [clave, v] of Object.entries(registro)) {
    if (clave === lista) salida[clave] = compactar(v as T[K]);
    else if (!vacio(v)) salida[clave] = sinVacios(v);
  }
  return salida;
}

const paginaCompacta = unaVezPorRegistro((pagina: PaginaResumen) =>
  compacto(pagina, "filas", (filas) => filas.map((f) => f.map(celdaCompacta))),
);

export function compactarResumen(resumen: DocumentoResumen): unknown {
  return compacto(resumen, "paginas", (paginas) => paginas.map(paginaCompacta));
}
