// The texts of the import displays, with every count grouped the way the language groups numbers.
import { formatoEntero, formatoFechaHora, traducir } from "../textos";
import {
  type FalloImportacion,
  fraccionProgreso,
  type ProgresoImportacion,
  type ResumenImportacion,
  type UltimaImportacion,
} from "./progreso";

export function textoProgreso(p: ProgresoImportacion | null): string {
  if (!p) return traducir("importar.buscando");
  return traducir(`importar.fase.${p.fase}`, { hechos: formatoEntero(p.hechos), total: formatoEntero(p.total) });
}

// The bar's width and accessible value, 0..100.
export function porcentajeProgreso(p: ProgresoImportacion | null): number {
  return p ? Math.round(100 * fraccionProgreso(p)) : 0;
}

export function textoValorBarra(p: ProgresoImportacion | null): string {
  return `${porcentajeProgreso(p)} % · ${textoProgreso(p)}`;
}

export function textoResumen(r: ResumenImportacion): string {
  const linea = traducir("importar.resultado", {
    archivos: formatoEntero(r.archivos),
    nuevas: formatoEntero(r.nuevas),
    repetidas: formatoEntero(r.repetidas),
  });
  return r.torneosNuevos > 0
    ? `${linea} ${traducir("importar.torneos", { torneos: formatoEntero(r.torneosNuevos) })}`
    : linea;
}

export function textoErrores(errores: number): string {
  return traducir("importar.errores", { errores: formatoEntero(errores) });
}

export function textoUltimaImportacion(u: UltimaImportacion): string {
  return traducir("vigilancia.ultima", {
    hora: formatoFechaHora(u.hora),
    archivos: formatoEntero(u.resumen.archivos),
    nuevas: formatoEntero(u.resumen.nuevas),
  });
}

// The back end's texts for a folder it cannot find or list; any other failure is shown as it comes.
const kNoExiste = "la carpeta no existe";
const kNoSeLee = "no se puede leer la carpeta: ";

// A failed folder import: which folder, what went wrong and what to do about it.
export function textoFallo({ ruta, detalle }: FalloImportacion): string {
  if (detalle === kNoExiste) return traducir("importar.fallo.noExiste", { ruta });
  if (detalle.startsWith(kNoSeLee)) return traducir("importar.fallo.noSeLee", { ruta, motivo: detalle.slice(kNoSeLee.length) });
  return traducir("importar.fallo.otro", { ruta, detalle });
}
