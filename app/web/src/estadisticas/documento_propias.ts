// The custom statistics a document carries (HUDs, summaries): which ones go with it and how each is written.
import { idsReferenciados } from "./formulas";
import { compactarRegistro, type EstadisticaPropia } from "./propias";

// The statistics named and, to the end of every chain, those their formulas name, wherever they sit in the list;
// in the list's order.
export function conReferidas(ids: Iterable<string>, lista: readonly EstadisticaPropia[]): EstadisticaPropia[] {
  const porId = new Map(lista.map((p) => [p.id, p]));
  const incluidas = new Set<string>();
  const pendientes = [...ids];
  while (pendientes.length > 0) {
    const id = pendientes.pop() as string;
    const propia = porId.get(id);
    if (!propia || incluidas.has(id)) continue;
    incluidas.add(id);
    if (propia.tipo === "formula") pendientes.push(...idsReferenciados(propia.formula));
  }
  return lista.filter((p) => incluidas.has(p.id));
}

// A statistic written whole, as a HUD file holds it: every field, empty ones too, its filters with every
// condition but the subject, which belongs to this user's list; nothing else of his list (visibility, marks).
export function registroEntero(p: EstadisticaPropia): Record<string, unknown> {
  if (p.tipo === "formula") {
    const { id, nombre, descripcion, formula, formato, decimales } = p;
    return { id, nombre, descripcion, tipo: "formula", formula, formato, decimales };
  }
  const sinSujeto = <T extends object>(f: T) => ({ ...f, jugador: "", grupo: null, alias: null, respuesta: null });
  return {
    id: p.id,
    nombre: p.nombre,
    descripcion: p.descripcion,
    oportunidad: sinSujeto(p.oportunidad),
    hecho: sinSujeto(p.hecho),
    spot: p.spot,
  };
}

// The same with its defaults left out, as a summary file holds it.
export function registroDocumento(p: EstadisticaPropia): unknown {
  return compactarRegistro(registroEntero(p));
}
