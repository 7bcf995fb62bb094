// The hand matrix's statistic as a range for the web tools and the notes application.
import { codigoIntercambio, paqueteCalcRango, rangoDeEstadistica } from "../intercambio/constructores";
import type { Objeto } from "../intercambio/formato-talvex";
import type { FilaInforme } from "./informe";

// The web opens the range from a link: longer codes do not travel.
export const kLimiteCodigoWeb = 6000;

export type DestinoWeb = "calc" | "editor";

// The statistic's percentage of every hand class it had opportunities in (the total row excluded).
export function porcentajesDeMatriz(filas: readonly FilaInforme[], indice: number): [string, number][] {
  const porcentajes: [string, number][] = [];
  for (const fila of filas.slice(0, -1)) {
    const e = fila.estadisticas[indice];
    if (fila.grupo === null || !e || e.oportunidades <= 0 || e.porcentaje === null) continue;
    porcentajes.push([fila.grupo, e.porcentaje]);
  }
  return porcentajes;
}

// Throws ErrorIntercambio "rango_vacio" when no hand keeps any weight.
export function rangoDeMatriz(filas: readonly FilaInforme[], indice: number, nombreRango: string, nombreEstadistica: string): Objeto {
  const nombre = [nombreRango, nombreEstadistica].filter((p) => p !== "").join(" · ");
  return rangoDeEstadistica(porcentajesDeMatriz(filas, indice), nombre);
}

// The code the web tool opens, or null when it is over the link's limit. The calculator takes the range as the
// second player on an empty board.
export function codigoRangoWeb(rango: Objeto, destino: DestinoWeb): string | null {
  return codigoIntercambio(destino === "calc" ? paqueteCalcRango(rango) : rango, kLimiteCodigoWeb);
}
