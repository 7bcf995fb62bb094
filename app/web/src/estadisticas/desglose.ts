// A report group as a filter condition (the drill-down) and as a label.
import { esColumnaClasificacion } from "../filtros/constantes";
import { inicioDia } from "../filtros/fechas";
import { copiarFiltro, type FiltroEditable } from "../filtros/filtro";
import { etiquetaTramo, ponerTramoStackEf } from "../filtros/tramos";
import { traducir } from "../textos";

// The filter with the group's condition added; null when the grouping has no such condition.
export function filtrarPorGrupo(filtro: FiltroEditable, agrupacion: string, valor: string): FiltroEditable | null {
  const f = copiarFiltro(filtro);
  switch (agrupacion) {
    case "posicion":
      f.posiciones = [valor];
      return f;
    case "mano":
      f.manos169 = [valor];
      return f;
    case "jugadores": {
      const n = Number(valor);
      if (!Number.isInteger(n)) return null;
      f.jugadoresMesa = [n];
      return f;
    }
    case "stack":
      ponerTramoStackEf(f, valor);
      return f;
    case "dia": {
      const desde = inicioDia(valor);
      const hasta = inicioDia(valor, 1);
      if (desde === null || hasta === null) return null;
      f.desdeUtc = desde;
      f.hastaUtc = hasta;
      f.fechaAtajo = null;
      return f;
    }
    default:
      if (!esColumnaClasificacion(agrupacion)) return null;
      f.textos = [...f.textos.filter((t) => t.columna !== agrupacion), { columna: agrupacion, valores: [valor] }];
      return f;
  }
}

export function etiquetaGrupo(agrupacion: string, valor: string | null): string {
  if (valor === null) return "–";
  if (agrupacion === "bote_preflop") return traducir(`bote.${valor}`);
  if (agrupacion === "stack") return etiquetaTramo(valor);
  if (agrupacion === "jugadores") return traducir("informe.jugadoresMesa", { n: valor });
  return valor;
}
