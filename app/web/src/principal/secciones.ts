// The main window's sections, in the navigation's order.
import type { Modo } from "../filtros/constantes";
import type { Seccion } from "../filtros/marco";

export const kSecciones: readonly Seccion[] = [
  "estadisticas",
  "resumenes",
  "informes",
  "jugadores",
  "marcadas",
  "torneos",
  "objetivos",
  "configuracion",
];

// Cash mode has no tournaments section.
export function seccionesDelModo(modo: Modo): Seccion[] {
  return kSecciones.filter((s) => modo === "torneo" || s !== "torneos");
}

// The sections above which the subject selector shows.
export function conSujeto(seccion: Seccion): boolean {
  return ["estadisticas", "resumenes", "informes", "marcadas", "torneos"].includes(seccion);
}

// The sections above the subject selector that have nothing to show without a subject: they say so instead
// (the summaries keep their saved computations to show, and say it themselves).
export function sinSujeto(seccion: Seccion): boolean {
  return conSujeto(seccion) && seccion !== "resumenes";
}

// The sections that show whether or not the current mode has hands.
export function sinManosDelModo(seccion: Seccion): boolean {
  return seccion === "configuracion" || seccion === "objetivos";
}
