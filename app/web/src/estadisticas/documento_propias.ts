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

// A statistic as a document holds it: no subject in its filters, nothing that belongs to this user's list.
export function registroDocumento(p: EstadisticaPropia): unknown {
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
