// Reports grouped by the saved hand groups or board categories: one total per group, asked all at once, rows
// in the order of the saved list whatever order the answers come in; one failure fails the whole grouping.
import { api } from "../nucleo/api";
import { anadirCategoriaBoard, categoriasBoardGuardadas } from "./categorias_board";
import type { Modo } from "./constantes";
import { copiarFiltro, type FiltroEditable } from "./filtro";
import { anadirGrupoMano, gruposManoGuardados } from "./grupos_mano";

export interface FilaInforme {
  grupo: string | null;
  manos: number;
  [campo: string]: unknown;
}

const kMaximoGrupos = 40;

const total = (filas: unknown) => (filas as FilaInforme[])[(filas as FilaInforme[]).length - 1];

export async function informeAgrupado(filtro: FiltroEditable, agrupacion: string, modo?: Modo): Promise<FilaInforme[]> {
  if (agrupacion !== "gruposMano" && agrupacion !== "boards") {
    return (await api.informe(filtro, agrupacion, modo)) as FilaInforme[];
  }
  const variantes: { nombre: string; filtro: FiltroEditable }[] = [];
  if (agrupacion === "gruposMano") {
    const enFiltro = new Set(filtro.gruposMano.map((g) => g.nombre));
    for (const grupo of gruposManoGuardados.leer().filter((g) => !enFiltro.has(g.nombre)).slice(0, kMaximoGrupos)) {
      variantes.push({ nombre: grupo.nombre, filtro: { ...copiarFiltro(filtro), gruposMano: anadirGrupoMano(filtro, grupo) } });
    }
  } else {
    const enFiltro = new Set(filtro.boards.map((c) => c.nombre));
    for (const cat of categoriasBoardGuardadas.leer().filter((c) => !enFiltro.has(c.nombre)).slice(0, kMaximoGrupos)) {
      variantes.push({ nombre: cat.nombre, filtro: { ...copiarFiltro(filtro), boards: anadirCategoriaBoard(filtro, cat) } });
    }
  }
  const [general, ...porGrupo] = await Promise.all([
    api.informe(filtro, "total", modo),
    ...variantes.map((v) => api.informe(v.filtro, "total", modo)),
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
