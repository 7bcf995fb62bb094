// The summary file: one summary and the custom statistics it needs, written for `exportar_resumen` and read back
// from the text `importar_resumen` gives, with the code of the first check that stops it.
import {
  compactarRegistro,
  type EstadisticaPropia,
  importarPropiasConProgreso,
  leerPropiasDocumento,
} from "../estadisticas/propias";
import { idsReferenciados } from "../estadisticas/formulas";
import { esObjeto } from "../filtros/lectura";
import { type AlmacenResumenes, cambiarCodigosPropios, kMaximoResumenes, nombreUnico } from "./almacen";
import { compactarResumen } from "./compacto";
import { type DocumentoResumen, esCodigoPropio, idAleatorio, kPrefijoPropia, leerResumen } from "./modelo";

export const kFormatoResumen = "talvex-tracker-resumen";

export type ErrorImportarResumen = "json" | "formato" | "version" | "vacio" | "resumenes" | "propias";

// The statistics the cells name and, to the end of the chain, those their formulas name; in the list's order.
export function propiasDelResumen(resumen: DocumentoResumen, lista: readonly EstadisticaPropia[]): EstadisticaPropia[] {
  const porId = new Map(lista.map((p) => [p.id, p]));
  const incluidas = new Set<string>();
  const pendientes: string[] = [];
  for (const pagina of resumen.paginas) {
    for (const fila of pagina.filas) {
      for (const celda of fila) if (esCodigoPropio(celda.codigo)) pendientes.push(celda.codigo.slice(kPrefijoPropia.length));
    }
  }
  while (pendientes.length > 0) {
    const id = pendientes.pop() as string;
    const propia = porId.get(id);
    if (!propia || incluidas.has(id)) continue;
    incluidas.add(id);
    if (propia.tipo === "formula") pendientes.push(...idsReferenciados(propia.formula));
  }
  return lista.filter((p) => incluidas.has(p.id));
}

function registroExportado(p: EstadisticaPropia): unknown {
  if (p.tipo === "formula") {
    const { id, nombre, descripcion, formula, formato, decimales } = p;
    return compactarRegistro({ id, nombre, descripcion, tipo: "formula", formula, formato, decimales });
  }
  const sinSujeto = <T extends object>(f: T) => ({ ...f, jugador: "", grupo: null, alias: null, respuesta: null });
  return compactarRegistro({
    id: p.id,
    nombre: p.nombre,
    descripcion: p.descripcion,
    oportunidad: sinSujeto(p.oportunidad),
    hecho: sinSujeto(p.hecho),
    spot: p.spot,
  });
}

export function documentoResumen(resumen: DocumentoResumen, lista: readonly EstadisticaPropia[], ahora = new Date()): string {
  const documento = {
    formato: kFormatoResumen,
    version: 1,
    exportado: ahora.toISOString(),
    resumen: compactarResumen({ ...resumen, ejemplo: 0, ejemploFirma: "" }),
    propias: propiasDelResumen(resumen, lista).map(registroExportado),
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
