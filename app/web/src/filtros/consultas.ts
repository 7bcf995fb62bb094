// The back-end commands that take a hand filter or the game mode, as one member each that builds the argument
// object. Editable filters are sent normalised for the game mode (the current one unless given).
import { invocar } from "../nucleo/puente";
import type { Modo } from "./constantes";
import { type FiltroDto, type FiltroEditable, normalizarFiltro } from "./filtro";
import { modoJuego } from "./modo";

// A custom statistic as a report command takes it: the filter of its opportunity and the filter of its success.
export interface EstadisticaPropia {
  oportunidad: FiltroEditable;
  hecho: FiltroEditable;
}

export interface PeticionObjetivo {
  condiciones?: FiltroEditable | null;
  [campo: string]: unknown;
}

export interface GrupoMano {
  calle: unknown;
  bloques: { no: unknown; tipo: unknown; valores: unknown }[][];
}

export interface CategoriaBoard {
  calle: unknown;
  grupos: unknown;
}

function parPropia(propia: EstadisticaPropia, modo?: Modo) {
  return { oportunidad: normalizarFiltro(propia.oportunidad, modo), hecho: normalizarFiltro(propia.hecho, modo) };
}

// Goal requests cover both modes: their conditions travel without one.
function sinModo(filtro: FiltroEditable): Omit<FiltroDto, "modo"> {
  const { modo: _modo, ...resto } = normalizarFiltro(filtro);
  return resto;
}

const normalizadas = (vistas: FiltroEditable[], modo?: Modo) => vistas.map((v) => normalizarFiltro(v, modo));

export const consultas = {
  // With `pedido`, rows of those statistics' counts and action profits only.
  informe: (
    filtro: FiltroEditable,
    agrupacion: unknown,
    modo?: Modo,
    senal?: AbortSignal,
    pedido?: { codigos: readonly string[]; beneficios: readonly string[] },
  ) => invocar("informe", { filtro: normalizarFiltro(filtro, modo), agrupacion, ...pedido }, senal),
  grafica: (filtro: FiltroEditable, maxPuntos: unknown, eje: unknown, modo?: Modo, senal?: AbortSignal) =>
    invocar("grafica", { filtro: normalizarFiltro(filtro, modo), maxPuntos, eje }, senal),
  listaManos: (filtro: FiltroEditable, limite: unknown, desplazamiento: unknown, orden?: unknown, modo?: Modo) =>
    invocar("lista_manos", { filtro: normalizarFiltro(filtro, modo), limite, desplazamiento, orden: orden ?? null }),
  informePropias: (
    filtro: FiltroEditable,
    agrupacion: unknown,
    propias: EstadisticaPropia[],
    barras: unknown[] = [],
    modo?: Modo,
    senal?: AbortSignal,
  ) =>
    invocar(
      "informe_propias",
      { filtro: normalizarFiltro(filtro, modo), agrupacion, propias: propias.map((p) => parPropia(p, modo)), barras },
      senal,
    ),
  informeVistas: (filtro: FiltroEditable, vistas: FiltroEditable[], modo?: Modo) =>
    invocar("informe_vistas", { filtro: normalizarFiltro(filtro, modo), vistas: normalizadas(vistas, modo) }),
  informePropiasVistas: (
    filtro: FiltroEditable,
    vistas: FiltroEditable[],
    propias: EstadisticaPropia[],
    barras: unknown[] = [],
    modo?: Modo,
  ) =>
    invocar("informe_propias_vistas", {
      filtro: normalizarFiltro(filtro, modo),
      vistas: normalizadas(vistas, modo),
      propias: propias.map((p) => parPropia(p, modo)),
      barras,
    }),
  estadisticasHud: (jugadores: unknown, codigos: unknown, modo?: Modo, filtro?: unknown) =>
    invocar("estadisticas_hud", { jugadores, codigos, modo: modo ?? modoJuego.actual.value, filtro: filtro ?? null }),
  progresoObjetivos: (peticiones: PeticionObjetivo[]) =>
    invocar("progreso_objetivos", {
      peticiones: peticiones.map((p) => ({ ...p, condiciones: p.condiciones ? sinModo(p.condiciones) : null })),
    }),
  probarGrupoMano: (filtro: FiltroDto, grupo: GrupoMano, limite: unknown) =>
    invocar("probar_grupo_mano", {
      filtro,
      grupo: {
        calle: grupo.calle,
        bloques: grupo.bloques.map((b) => b.map(({ no, tipo, valores }) => ({ no, tipo, valores }))),
      },
      limite,
    }),
  probarCategoriaBoard: (filtro: FiltroDto, categoria: CategoriaBoard, limite: unknown) =>
    invocar("probar_categoria_board", { filtro, categoria: { calle: categoria.calle, grupos: categoria.grupos }, limite }),
  exportarMarcadas: (filtro: FiltroEditable, modo?: Modo) =>
    invocar("exportar_marcadas", { filtro: normalizarFiltro(filtro, modo) }),
  mezclaTamanosFiltros: (
    oportunidad: FiltroEditable,
    hecho: FiltroEditable,
    calle: unknown,
    decision: unknown,
    modo?: Modo,
  ) =>
    invocar("mezcla_tamanos_filtros", {
      oportunidad: normalizarFiltro(oportunidad, modo),
      hecho: normalizarFiltro(hecho, modo),
      calle,
      decision,
    }),
  buscarJugadores: (busqueda: Record<string, unknown>) =>
    invocar("buscar_jugadores", { busqueda: { ...busqueda, modo: modoJuego.actual.value } }),
};
