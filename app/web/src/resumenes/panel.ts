// The statistic detail opened from a summary cell: which statistic, under which effective filter, a filter-defined
// custom statistic's two filters merged into it, and the key its parts are kept under while a saved computation
// is shown.
import { descriptorPropia, fusionarFiltro } from "../estadisticas/descriptor_propia";
import type { AlmacenDetalle, PropiaDetalle } from "../estadisticas/detalle";
import type { EntradaEstadistica } from "../estadisticas/informe";
import type { EstadisticaPropia } from "../estadisticas/propias";
import type { FiltroEditable } from "../filtros/filtro";
import { type CachePaneles, clavePanel } from "./fotos";
import { esCodigoPropio, kCodigosEspeciales, kPrefijoPropia } from "./modelo";

export interface PanelDetalle {
  estadistica: EntradaEstadistica;
  filtro: FiltroEditable;
  propia: PropiaDetalle | null;
  // The panel's key in the saved computation's cache.
  clave: string;
}

// Null when the code has no detail (general codes, formulas, unknown codes) or its merge admits no hand.
export function panelDeCodigo(
  codigo: string,
  filtro: FiltroEditable,
  catalogo: readonly EntradaEstadistica[],
  propias: readonly EstadisticaPropia[],
  modo: string,
  esHeroe: boolean | null,
): PanelDetalle | null {
  if (!esCodigoPropio(codigo)) {
    const entrada = kCodigosEspeciales.includes(codigo) ? undefined : catalogo.find((e) => e.codigo === codigo);
    if (!entrada) return null;
    return { estadistica: { codigo: entrada.codigo, nombre: entrada.nombre }, filtro, propia: null, clave: clavePanel([codigo, filtro, modo, esHeroe, null]) };
  }
  const propia = propias.find((p) => `${kPrefijoPropia}${p.id}` === codigo);
  if (!propia || propia.tipo !== "filtros") return null;
  // Done hands are counted among the opportunities, as the sheet counts them.
  const oportunidad = fusionarFiltro(filtro, propia.oportunidad);
  const hecho = oportunidad && fusionarFiltro(oportunidad, propia.hecho);
  if (!oportunidad || !hecho) return null;
  const { calle, apuesta, decision, codigo: codigoMezcla } = descriptorPropia(propia, catalogo);
  return {
    estadistica: { codigo: `#${propia.id}`, nombre: propia.nombre },
    filtro,
    propia: { calle, apuesta, decision, codigo: codigoMezcla, oportunidad, hecho },
    clave: clavePanel([codigo, filtro, modo, esHeroe, [propia.oportunidad, propia.hecho]]),
  };
}

// The detail's cache over one saved computation's panel entry.
export function almacenPanel(cache: CachePaneles, resumen: string, foto: { id: string; fecha: string }, panel: string): AlmacenDetalle {
  return {
    leer: (parte) => {
      const valor = cache.leer(resumen, foto.id, foto.fecha, panel, parte);
      return typeof valor === "string" ? valor : undefined;
    },
    guardar: (parte, texto) => cache.escribir(resumen, foto.id, foto.fecha, panel, parte, texto),
  };
}
