// What the custom statistics dialog computes on the edited copy: the list search, the parts copied from filters,
// the position both parts share, the spot's filters and name, formula insertions and the save rule.
import { cortar } from "../comun/lectura";
import { categoriasBoardGuardadas } from "../filtros/categorias_board";
import { copiarFiltro, type FiltroEditable, filtroPorDefecto, limpiarFiltro } from "../filtros/filtro";
import type { FormulaAnalizada } from "./formulas";
import { type EstadisticaPropia, kMaximoPropias, nuevaPropia } from "./propias";
import { etiquetaSpot, filtrosDeSpot, spotNuevo, spotValido } from "./spot_propio";

export const kMaximoFormula = 500;
export const kMaximoNombre = 40;
export const kMaximoDescripcion = 200;
// Above this many statistics the list offers a search box.
export const kListaSinBusqueda = 8;

export function buscarPropias(lista: readonly EstadisticaPropia[], texto: string): EstadisticaPropia[] {
  const buscado = texto.trim().toLocaleLowerCase();
  if (buscado === "") return [...lista];
  return lista.filter((p) => `${p.nombre}\n${p.descripcion}`.toLocaleLowerCase().includes(buscado));
}

// A part of a statistic is counted for whichever subject the report shows, so it keeps none of its own.
export function parteDe(filtro: FiltroEditable): FiltroEditable {
  const copia = copiarFiltro(filtro);
  copia.jugador = "";
  copia.grupo = null;
  copia.alias = null;
  copia.respuesta = null;
  return copia;
}

// "Todas las manos": the page filter with every condition cleared.
export function todasLasManos(filtro: FiltroEditable): FiltroEditable {
  const copia = parteDe(filtro);
  limpiarFiltro(copia);
  return copia;
}

// The positions both parts ask for (order aside), or null when they differ.
export function posicionesComunes(propia: Pick<EstadisticaPropia, "oportunidad" | "hecho">): string[] | null {
  const a = [...new Set(propia.oportunidad.posiciones)].sort();
  const b = [...new Set(propia.hecho.posiciones)].sort();
  return a.length === b.length && a.every((p, i) => p === b[i]) ? propia.oportunidad.posiciones : null;
}

export function alternarPosicionComun(propia: EstadisticaPropia, posicion: string): EstadisticaPropia {
  const cambiar = (f: FiltroEditable) => {
    const copia = copiarFiltro(f);
    copia.posiciones = copia.posiciones.includes(posicion)
      ? copia.posiciones.filter((p) => p !== posicion)
      : [...copia.posiciones, posicion];
    return copia;
  };
  return { ...propia, oportunidad: cambiar(propia.oportunidad), hecho: cambiar(propia.hecho) };
}

// A new statistic of that type, owned by the summary it is made for (if any); a filter one starts step by step at
// the table size the page filter asks for.
export function nuevaEdicion(tipo: "filtros" | "formula", filtro: FiltroEditable, resumen: string | null = null): EstadisticaPropia {
  const propia = { ...nuevaPropia(tipo), resumen };
  if (tipo === "filtros") {
    const mesa = filtro.jugadoresMesa.length === 1 ? filtro.jugadoresMesa[0] : 6;
    return conFiltrosDeSpot({ ...propia, spot: spotNuevo(mesa >= 2 && mesa <= 9 ? mesa : 6) });
  }
  return propia;
}

// The two parts as the spot gives them.
export function conFiltrosDeSpot(propia: EstadisticaPropia): EstadisticaPropia {
  if (!propia.spot) return propia;
  const { oportunidad, hecho } = filtrosDeSpot(propia.spot, filtroPorDefecto(), categoriasBoardGuardadas.leer());
  return { ...propia, oportunidad, hecho };
}

export const nombreDeSpot = (propia: EstadisticaPropia) => (propia.spot ? cortar(etiquetaSpot(propia.spot), kMaximoNombre) : "");

// After a change of the spot: new parts, and the name follows the label while the user has not written one.
export function cambiarSpot(propia: EstadisticaPropia, automatico: string): { propia: EstadisticaPropia; automatico: string } {
  const nueva = conFiltrosDeSpot(propia);
  const etiqueta = nombreDeSpot(nueva);
  const nombre = nueva.nombre.trim() === "" || nueva.nombre === automatico ? etiqueta : nueva.nombre;
  return { propia: { ...nueva, nombre }, automatico: etiqueta };
}

// Text put in the formula at the selection (or the caret), cut to the formula's length; the caret goes after it.
export function insertar(texto: string, inicio: number, fin: number, insercion: string): { texto: string; cursor: number } {
  const a = Math.max(0, Math.min(inicio, texto.length));
  const b = Math.max(a, Math.min(fin, texto.length));
  const nuevo = cortar(texto.slice(0, a) + insercion + texto.slice(b), kMaximoFormula);
  return { texto: nuevo, cursor: Math.min(a + insercion.length, nuevo.length) };
}

// A filter statistic as the formula writes it: by name, or by id when its name cannot be written in brackets.
export function referenciaPropia(propia: Pick<EstadisticaPropia, "id" | "nombre">): string {
  const nombre = propia.nombre.trim();
  return nombre.includes("]") || nombre.startsWith("#") ? `[#${propia.id}]` : `[${nombre}]`;
}

// The suggestion replaces the wrong name found at that place of the shown text.
export function aplicarSugerencia(texto: string, posicion: number, detalle: string, sugerencia: string): string {
  if (texto.startsWith(detalle, posicion)) return texto.slice(0, posicion) + sugerencia + texto.slice(posicion + detalle.length);
  const i = texto.indexOf(detalle);
  return i < 0 ? texto : texto.slice(0, i) + sugerencia + texto.slice(i + detalle.length);
}

export interface EstadoGuardado {
  propia: EstadisticaPropia;
  existe: boolean;
  total: number;
  bloqueada: boolean;
  analisis: FormulaAnalizada | null;
  // A bracketed name the list does not have.
  desconocida: string | null;
}

export function puedeGuardar(e: EstadoGuardado): boolean {
  if (e.propia.nombre.trim() === "" || e.bloqueada) return false;
  if (!e.existe && e.total >= kMaximoPropias) return false;
  if (e.propia.tipo === "filtros") return e.propia.spot === null || spotValido(e.propia.spot);
  return e.desconocida === null && e.analisis !== null && e.analisis.error === null;
}

// A copy the user can change: same definition, new id, the copy's name.
export function duplicado(propia: EstadisticaPropia, nombre: string): EstadisticaPropia {
  const nueva = nuevaPropia(propia.tipo);
  return {
    ...structuredClone(propia),
    id: nueva.id,
    nombre: cortar(nombre, kMaximoNombre),
    visible: true,
    deHud: false,
  };
}
