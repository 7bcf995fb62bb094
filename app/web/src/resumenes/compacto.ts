// The stored form of a summary: cells keep only what differs from the default cell, and no key holds null, an
// empty text or an empty list. Reading it back through the reader restores every field.
import { esObjeto } from "../filtros/lectura";
import { type CeldaResumen, celdaPorDefecto, type DocumentoResumen } from "./modelo";

const kCeldaPorDefecto = celdaPorDefecto() as unknown as Record<string, unknown>;

function celdaCompacta(celda: CeldaResumen): Record<string, unknown> {
  const salida: Record<string, unknown> = {};
  for (const [clave, valor] of Object.entries(celda)) {
    if (JSON.stringify(valor) !== JSON.stringify(kCeldaPorDefecto[clave])) salida[clave] = valor;
  }
  return salida;
}

const vacio = (v: unknown) => v === null || v === undefined || v === "" || (Array.isArray(v) && v.length === 0);

function sinVacios(valor: unknown): unknown {
  if (Array.isArray(valor)) return valor.map(sinVacios);
  if (!esObjeto(valor)) return valor;
  const salida: Record<string, unknown> = {};
  for (const [clave, v] of Object.entries(valor)) if (!vacio(v)) salida[clave] = sinVacios(v);
  return salida;
}

export function compactarResumen(resumen: DocumentoResumen): unknown {
  return sinVacios({
    ...resumen,
    paginas: resumen.paginas.map((p) => ({ ...p, filas: p.filas.map((f) => f.map(celdaCompacta)) })),
  });
}
