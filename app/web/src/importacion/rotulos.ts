// The texts of the import displays, with every count grouped the way the language groups numbers.
import { formatoEntero, formatoFechaHora, traducir, traducirCantidad } from "../textos";
import {
  type FalloImportacion,
  fraccionProgreso,
  type InformeImportacion,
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

// A count with its noun, singular or plural as the language reads the number.
function cantidad(clave: string, n: number): string {
  return traducirCantidad(clave, n, { n: formatoEntero(n) });
}

// What an import brought in; a summary or a report alike.
export function textoResumen(r: Pick<ResumenImportacion, "archivos" | "nuevas" | "repetidas" | "torneosNuevos">): string {
  const linea = traducir("importar.resultado", {
    archivos: cantidad("importar.archivosLeidos", r.archivos),
    nuevas: cantidad("importar.nuevas", r.nuevas),
    repetidas: cantidad("importar.repetidas", r.repetidas),
  });
  return r.torneosNuevos > 0
    ? `${linea} ${traducir("importar.torneos", { torneos: formatoEntero(r.torneosNuevos) })}`
    : linea;
}

export function textoErrores(errores: number): string {
  return traducirCantidad("importar.errores", errores, { errores: formatoEntero(errores) });
}

// One thing a report tells apart, in the player's words; `pierde` when hands of his game were lost.
export interface ParteInforme {
  texto: string;
  pierde: boolean;
}

type Cuenta =
  | "fallidas"
  | "resumenesFallidos"
  | "ilegibles"
  | "jugadoresOmitidos"
  | "otrosJuegos"
  | "otrasSalas"
  | "sinTerminar"
  | "noJugadas";

const kPartes: readonly { clave: Cuenta; pierde: boolean }[] = [
  { clave: "fallidas", pierde: true },
  { clave: "resumenesFallidos", pierde: true },
  { clave: "ilegibles", pierde: true },
  // The tournament is stored; only finishers whose place the file did not give are missing.
  { clave: "jugadoresOmitidos", pierde: false },
  { clave: "otrosJuegos", pierde: false },
  { clave: "otrasSalas", pierde: false },
  { clave: "sinTerminar", pierde: false },
  { clave: "noJugadas", pierde: false },
];

// Finishers left out, and of how many stored summaries: two counts, each read as its number.
function textoJugadoresOmitidos(informe: InformeImportacion): string {
  return traducir("importar.informe.jugadoresOmitidos", {
    jugadores: cantidad("importar.informe.jugadores", informe.jugadoresOmitidos),
    resumenes: cantidad("importar.informe.resumenesImportados", informe.resumenesConOmitidos),
  });
}

// What the import left out, each count apart, the player's losses first (a notice cut to one line still shows
// them); nothing it has none of.
export function partesInforme(informe: InformeImportacion): ParteInforme[] {
  return kPartes.flatMap(({ clave, pierde }) => {
    const n = informe[clave];
    if (n === 0) return [];
    const texto = clave === "jugadoresOmitidos" ? textoJugadoresOmitidos(informe) : cantidad(`importar.informe.${clave}`, n);
    return [{ texto, pierde }];
  });
}

// An import the player should look into: hands of his game or tournament results were lost, or files could not
// be read.
export function informeConPerdidas(informe: InformeImportacion): boolean {
  return informe.fallidas + informe.resumenesFallidos + informe.ilegibles > 0;
}

export function textoOmitidos(informe: InformeImportacion): string {
  return traducir("importar.informe.mas", { n: formatoEntero(informe.fallosOmitidos) });
}

// The list of failures as plain text, to paste into a message: each file's path, then its lines indented.
export function textoListaFallos(informe: InformeImportacion): string {
  const bloques = informe.fallos.map((f) => [f.archivo, ...f.lineas.map((l) => `  ${l}`)].join("\n"));
  if (informe.fallosOmitidos > 0) bloques.push(textoOmitidos(informe));
  return bloques.length > 0 ? `${bloques.join("\n\n")}\n` : "";
}

export function textoUltimaImportacion(u: UltimaImportacion): string {
  return traducir("vigilancia.ultima", {
    hora: formatoFechaHora(u.hora),
    archivos: cantidad("importar.archivos", u.resumen.archivos),
    nuevas: cantidad("importar.nuevas", u.resumen.nuevas),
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
