// The players view's two settings: the saved searches and the visible statistic columns.
import { claveAjuste } from "../../comun/clave_ajuste";
import { listaGuardada } from "../../filtros/almacen_lista";
import { kMaximoColumnas, leerBusquedasGuardadas, leerColumnasJugadores } from "./modelo";

export const busquedasGuardadas = listaGuardada("talvex-tracker.busquedas-jugadores.v1", leerBusquedasGuardadas);

export const columnasJugadores = claveAjuste("talvex-tracker.jugadores-columnas.v1", leerColumnasJugadores);

export function guardarColumnasJugadores(codigos: readonly string[]): string[] {
  const cortadas = codigos.slice(0, kMaximoColumnas);
  columnasJugadores.guardar(cortadas);
  return cortadas;
}
