// Names and descriptions of a report's columns, and the context a report is computed in.
import type { EstadisticaPropia } from "../estadisticas/propias";
import { valorFormula } from "../estadisticas/formulas";
import type { EntradaCatalogo } from "../filtros/datos_base";
import { traducir } from "../textos";
import type { FilaManosTorneo } from "./filas";
import { type ContextoInformeTorneos, type FormulaColumna, kPrefijoEstadistica, kPrefijoFormula } from "./metricas";

export function contextoInforme(
  manos: readonly FilaManosTorneo[] | null,
  catalogo: readonly EntradaCatalogo[],
  propias: readonly EstadisticaPropia[],
): ContextoInformeTorneos {
  const formulas = new Map<string, FormulaColumna>();
  for (const p of propias) {
    if (p.tipo !== "formula") continue;
    formulas.set(p.id, { formato: p.formato, decimales: p.decimales, valor: (leer) => valorFormula(p.formula, leer) });
  }
  return {
    porTorneo: new Map((manos ?? []).map((f) => [f.torneoKey, f])),
    codigos: catalogo.map((e) => e.codigo),
    formulas: (id) => formulas.get(id),
  };
}

export function nombreColumna(clave: string, catalogo: readonly EntradaCatalogo[], propias: readonly EstadisticaPropia[]): string {
  if (clave.startsWith(kPrefijoEstadistica)) {
    const codigo = clave.slice(kPrefijoEstadistica.length);
    return catalogo.find((e) => e.codigo === codigo)?.nombre ?? codigo;
  }
  if (clave.startsWith(kPrefijoFormula)) {
    const id = clave.slice(kPrefijoFormula.length);
    return propias.find((p) => p.id === id && p.tipo === "formula")?.nombre ?? traducir("informes.propiaBorrada");
  }
  return traducir(`informes.col.${clave}`);
}

export function descripcionColumna(clave: string, propias: readonly EstadisticaPropia[]): string {
  if (clave.startsWith(kPrefijoEstadistica)) return traducir(`desc.${clave.slice(kPrefijoEstadistica.length)}`);
  if (clave.startsWith(kPrefijoFormula)) {
    const id = clave.slice(kPrefijoFormula.length);
    return propias.find((p) => p.id === id)?.descripcion || traducir("propias.columnaAyuda");
  }
  return traducir(`informes.desc.${clave}`);
}
