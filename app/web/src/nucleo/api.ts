// Every back-end command that a view uses, as one member that builds the argument object. Data commands take
// the views' editable filters and send them normalised for the game mode (the current one unless given).
import type { Modo } from "../filtros/constantes";
import { type FiltroDto, type FiltroEditable, normalizarFiltro } from "../filtros/filtro";
import { modoJuego } from "../filtros/modo";
import { invocar, invocarAlSalir } from "./puente";

export type { FiltroDto, FiltroEditable };

// The subject of a filter, which the tournament commands take apart.
export interface SujetoFiltro {
  jugador: string;
  alias: number | null;
}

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

export interface MiembroAlias {
  sala: string;
  jugador: string;
}

function sujeto(filtro: SujetoFiltro) {
  return { jugador: filtro.jugador, alias: filtro.alias };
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

export const api = {
  estadoCuenta: () => invocar("estado_cuenta"),
  fotoCuenta: () => invocar("foto_cuenta"),
  entrarCuenta: () => invocar("entrar_cuenta"),
  cancelarEntrada: () => invocar("cancelar_entrada"),
  salirCuenta: () => invocar("salir_cuenta"),
  estadoBase: () => invocar("estado_base"),
  importarCarpeta: (ruta: unknown) => invocar("importar_carpeta", { ruta }),
  carpetasVigiladas: () => invocar("carpetas_vigiladas"),
  vigilarCarpeta: (ruta: unknown) => invocar("vigilar_carpeta", { ruta }),
  dejarDeVigilar: (ruta: unknown) => invocar("dejar_de_vigilar", { ruta }),
  revisarCarpetas: () => invocar("revisar_carpetas"),
  ultimaImportacionAuto: () => invocar("ultima_importacion_auto"),
  carpetaProcesadosPt4: () => invocar("carpeta_procesados_pt4"),
  estadisticas: () => invocar("estadisticas"),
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
  contarJugadores: (filtro: unknown) => invocar("contar_jugadores", { filtro }),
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
  analizarFormulas: (formulas: unknown) => invocar("analizar_formulas", { formulas }),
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
  informeTorneos: (filtro: SujetoFiltro, agrupacion: unknown) =>
    invocar("informe_torneos", { ...sujeto(filtro), agrupacion }),
  listaTorneos: (filtro: SujetoFiltro, limite: unknown, desplazamiento: unknown) =>
    invocar("lista_torneos", { ...sujeto(filtro), limite, desplazamiento }),
  estadoActualizacion: () => invocar("estado_actualizacion"),
  instalarActualizacion: () => invocar("instalar_actualizacion"),
  fijarZonaHoraria: (zona: unknown) => invocar("fijar_zona_horaria", { zona }),
  exportarFiltros: (contenido: unknown) => invocar("exportar_filtros", { contenido }),
  importarFiltros: () => invocar("importar_filtros"),
  exportarAlias: (contenido: unknown) => invocar("exportar_alias", { contenido }),
  importarAlias: () => invocar("importar_alias"),
  exportarHud: (contenido: unknown, nombre: unknown) => invocar("exportar_hud", { contenido, nombre }),
  importarHud: () => invocar("importar_hud"),
  exportarResumen: (contenido: unknown, nombre: unknown) => invocar("exportar_resumen", { contenido, nombre }),
  importarResumen: () => invocar("importar_resumen"),
  exportarMarcadas: (filtro: FiltroEditable, modo?: Modo) =>
    invocar("exportar_marcadas", { filtro: normalizarFiltro(filtro, modo) }),
  manosPorTorneo: (filtro: unknown) => invocar("manos_por_torneo", { filtro }),
  buyinsTorneos: () => invocar("buyins_torneos"),
  torneosParaInformes: (filtro: SujetoFiltro) => invocar("torneos_para_informes", sujeto(filtro)),
  graficaTorneos: (filtro: SujetoFiltro) => invocar("grafica_torneos", sujeto(filtro)),
  listarAlias: () => invocar("listar_alias"),
  guardarAlias: (id: unknown, nombre: unknown, miembros: MiembroAlias[]) =>
    invocar("guardar_alias", { id, nombre, miembros: miembros.map(({ sala, jugador }) => ({ sala, jugador })) }),
  borrarAlias: (id: unknown) => invocar("borrar_alias", { id }),
  buscarCuentas: (texto: unknown, soloHeroes: unknown, limite: unknown) => invocar("buscar_cuentas", { texto, soloHeroes, limite }),
  informeCruzado: (filtro: unknown, a: unknown, b: unknown, codigo: unknown) => invocar("informe_cruzado", { filtro, a, b, codigo }),
  mezclaAcciones: (filtro: unknown, codigo: unknown) => invocar("mezcla_acciones", { filtro, codigo }),
  mezclaTamanos: (filtro: unknown, codigo: unknown) => invocar("mezcla_tamanos", { filtro, codigo }),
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
  detalleMano: (handKey: unknown) => invocar("detalle_mano", { handKey }),
  enviarANote: (codigo: unknown) => invocar("enviar_a_note", { codigo }),
  tomarFiltroEnlace: () => invocar("tomar_filtro_enlace"),
  marcarJugador: (jugador: unknown, marcador: unknown) => invocar("marcar_jugador", { jugador, marcador }),
  setsCuenta: () => invocar("sets_cuenta"),
  setCuenta: (id: unknown) => invocar("set_cuenta", { id }),
  abrirPractica: (id: unknown, tabla: unknown, codigo?: unknown) =>
    invocar("abrir_practica", { id, tabla, codigo: codigo ?? null }),
  enlacePractica: (id: unknown, tabla: unknown, codigo?: unknown) =>
    invocar("enlace_practica", { id, tabla, codigo: codigo ?? null }),
  notificacionesWeb: () => invocar("notificaciones_web"),
  notificacionesLeidas: () => invocar("notificaciones_leidas"),
  abrirNotificacion: (pagina: unknown) => invocar("abrir_notificacion", { pagina }),
  abrirEnWeb: (destino: unknown, codigo: unknown) => invocar("abrir_en_web", { destino, codigo }),
  listarTiposMarcador: () => invocar("listar_tipos_marcador"),
  guardarTipoMarcador: (codigo: unknown, nombre: unknown, color: unknown, regular: unknown) => invocar("guardar_tipo_marcador", { codigo, nombre, color, regular }),
  borrarTipoMarcador: (codigo: unknown) => invocar("borrar_tipo_marcador", { codigo }),
  listarNotas: (jugador: unknown) => invocar("listar_notas", { jugador }),
  guardarNota: (id: unknown, jugador: unknown, texto: unknown, estadistica: unknown, handKey: unknown) => invocar("guardar_nota", { id, jugador, texto, estadistica, handKey }),
  borrarNota: (id: unknown) => invocar("borrar_nota", { id }),
  contarNotas: (jugadores: unknown) => invocar("contar_notas", { jugadores }),
  listarEtiquetas: () => invocar("listar_etiquetas"),
  guardarEtiqueta: (id: unknown, nombre: unknown, color: unknown) => invocar("guardar_etiqueta", { id, nombre, color }),
  borrarEtiqueta: (id: unknown) => invocar("borrar_etiqueta", { id }),
  etiquetarMano: (handKey: unknown, etiquetas: unknown) => invocar("etiquetar_mano", { handKey, etiquetas }),
  // Kept alive past the page's end: an editor saves its text as its window closes.
  guardarNotaMano: (handKey: unknown, texto: unknown) => invocarAlSalir("guardar_nota_mano", { handKey, texto }),
  criterioRegular: () => invocar("criterio_regular"),
  guardarCriterioRegular: (criterio: unknown) => invocar("guardar_criterio_regular", { criterio }),
  abrirEditorHud: (id: unknown) => invocar("abrir_editor_hud", { id }),
  abrirOpcionesHud: () => invocar("abrir_opciones_hud"),
  abrirVentanaMano: (tipo: unknown, handKey: unknown, sujeto: unknown) => invocar("abrir_ventana_mano", { tipo, handKey, sujeto }),
  abrirNotasJugador: (jugador: unknown, mano?: unknown) =>
    invocar("abrir_notas_jugador", { jugador, mano: mano ?? null }),
  estadoHudVivo: () => invocar("estado_hud_vivo"),
  activarHudVivo: (si: unknown) => invocar("activar_hud_vivo", { si }),
  mesaHudVivo: () => invocar("mesa_hud_vivo"),
  zonasHudVivo: (zonas: unknown) => invocar("zonas_hud_vivo", { zonas }),
};
