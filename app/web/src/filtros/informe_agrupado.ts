// Reports grouped by the saved hand groups or board categories: one total per group, asked all at once, rows
// in the order of the saved list whatever order the answers come in; one failure fails the whole grouping.
import { anadirCategoriaBoard, categoriasBoardGuardadas } from "./categorias_board";
import type { Modo } from "./constantes";
import { consultas } from "./consultas";
import { copiarFiltro, type FiltroEditable } from "./filtro";
import { anadirGrupoMano, gruposManoGuardados } from "./grupos_mano";

export interface FilaInforme {
  grupo: string | null;
  manos: number;
  [campo: string]: unknown;
}

const kMaximoGrupos = 40;

const total = (filas: unknown) => (filas as FilaInforme[])[(filas as FilaInforme[]).length - 1];

export interface VarianteGrupo {
  nombre: string;
  filtro: FiltroEditable;
}

function conCadaGuardado<T extends { nombre: string }>(
  guardados: readonly T[],
  enFiltro: readonly T[],
  conEntrada: (entrada: T) => FiltroEditable,
): VarianteGrupo[] {
  const nombres = new Set(enFiltro.map((x) => x.nombre));
  return guardados
    .filter((x) => !nombres.has(x.nombre))
    .slice(0, kMaximoGrupos)
    .map((x) => ({ nombre: x.nombre, filtro: conEntrada(x) }));
}

// For a grouping by the saved hand groups or board categories: the filter with each saved one it does not hold
// yet added, one request each (the first 40); null for any other grouping.
export function variantesPorGrupo(filtro: FiltroEditable, agrupacion: string): VarianteGrupo[] | null {
  if (agrupacion === "gruposMano") {
    return conCadaGuardado(gruposManoGuardados.leer(), filtro.gruposMano, (g) => ({
      ...copiarFiltro(filtro),
      gruposMano: anadirGrupoMano(filtro, g),
    }));
  }
  if (agrupacion === "boards") {
    return conCadaGuardado(categoriasBoardGuardadas.leer(), filtro.boards, (c) => ({
      ...copiarFiltro(filtro),
      boards: anadirCategoriaBoard(filtro, c),
    }));
  }
  return null;
}

// `pedido` (the statistics the rows carry) goes with every request.
export async function informeAgrupado(
  filtro: FiltroEditable,
  agrupacion: string,
  modo?: Modo,
  senal?: AbortSignal,
  pedido?: Parameters<typeof consultas.informe>[4],
): Promise<FilaInforme[]> {
  const variantes = variantesPorGrupo(filtro, agrupacion);
  if (!variantes) return (await consultas.informe(filtro, agrupacion, modo, senal, pedido)) as FilaInforme[];
  const [general, ...porGrupo] = await Promise.all([
    consultas.informe(filtro, "total", modo, senal, pedido),
    ...variantes.map((v) => consultas.informe(v.filtro, "total", modo, senal, pedido)),
  ]);
  const filas: FilaInforme[] = [];
  porGrupo.forEach((respuesta, i) => {
    const fila = total(respuesta);
    if (fila && fila.manos > 0) filas.push({ ...fila, grupo: variantes[i].nombre });
  });
  const fila = total(general);
  if (fila) filas.push(fila);
  return filas;
}
