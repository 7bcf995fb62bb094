// The summary file: one summary and the custom statistics it needs, written for `exportar_resumen` and read back
// from the text `importar_resumen` gives, with the code of the first check that stops it.
import { esObjeto } from "../comun/lectura";
import { conReferidas, registroDocumento } from "../estadisticas/documento_propias";
import {
  type EstadisticaPropia,
  importarPropiasConProgreso,
  leerPropiasDocumento,
} from "../estadisticas/propias";
import { type AlmacenResumenes, cambiarCodigosPropios, kMaximoResumenes, nombreUnico } from "./almacen";
import { compactarResumen } from "./compacto";
import { type DocumentoResumen, esCodigoPropio, idAleatorio, kPrefijoPropia, leerResumen } from "./modelo";

export const kFormatoResumen = "talvex-tracker-resumen";

export type ErrorImportarResumen = "json" | "formato" | "version" | "vacio" | "resumenes" | "propias";

// The statistics the cells name and, to the end of the chain, those their formulas name; in the list's order.
export function propiasDelResumen(resumen: DocumentoResumen, lista: readonly EstadisticaPropia[]): EstadisticaPropia[] {
  const ids: string[] = [];
  for (const pagina of resumen.paginas) {
    for (const fila of pagina.filas) {
      for (const celda of fila) if (esCodigoPropio(celda.codigo)) ids.push(celda.codigo.slice(kPrefijoPropia.length));
    }
  }
  return conReferidas(ids, lista);
}

export function documentoResumen(resumen: DocumentoResumen, lista: readonly EstadisticaPropia[], ahora = new Date()): string {
  const documento = {
    formato: kFormatoResumen,
    version: 1,
    exportado: ahora.toISOString(),
    resumen: compactarResumen({ ...resumen, ejemplo: 0, ejemploFirma: "" }),
    propias: propiasDelResumen(resumen, lista).map(registroDocumento),
  };
  return JSON.stringify(documento, null, 1);
}

const pausa = () => new Promise<void>((listo) => setTimeout(listo, 0));

// Adds the file's summary as a new one, with its statistics always added as new ones bound to it, and makes it
// the active summary. Progress goes from 0.02 to 0.9.
export async function importarDocumentoResumen(
  texto: string,
  almacen: AlmacenResumenes,
  progreso: (fraccion: number) => void = () => {},
): Promise<{ resumen: DocumentoResumen; nuevas: number; reutilizadas: number } | { error: ErrorImportarResumen }> {
  progreso(0.02);
  await pausa();
  let valor: unknown;
  try {
    valor = JSON.parse(texto);
  } catch {
    return { error: "json" };
  }
  if (!esObjeto(valor) || valor.formato !== kFormatoResumen) return { error: "formato" };
  if (typeof valor.version !== "number" || !(valor.version <= 1)) return { error: "version" };
  const leido = leerResumen(valor.resumen);
  if (!leido) return { error: "vacio" };
  const propias = leerPropiasDocumento(valor.propias);
  if (!propias) return { error: "propias" };
  const { lista } = almacen.estado.value;
  if (lista.length >= kMaximoResumenes) return { error: "resumenes" };
  progreso(0.1);
  const usados = new Set(lista.map((r) => r.id));
  let id = idAleatorio();
  while (usados.has(id)) id = idAleatorio();
  let mapa: Map<string, string>;
  let nuevas: number;
  let reutilizadas: number;
  try {
    ({ mapa, nuevas, reutilizadas } = await importarPropiasConProgreso(propias, false, id, (f) => progreso(0.1 + 0.8 * f)));
  } catch {
    return { error: "propias" };
  }
  const resumen = {
    ...cambiarCodigosPropios(leido, mapa),
    id,
    nombre: nombreUnico(leido.nombre, almacen.estado.value.lista),
    ejemplo: 0,
    ejemploFirma: "",
  };
  if (!almacen.anadir(resumen)) return { error: "resumenes" };
  return { resumen, nuevas, reutilizadas };
}
