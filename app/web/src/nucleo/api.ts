// Every back-end command that a view uses, as one member that builds the argument object; the commands that take
// a hand filter or the game mode are the filter layer's (filtros/consultas.ts).
import { invocar, invocarAlSalir } from "./puente";

// The subject of a filter, which the tournament commands take apart.
export interface SujetoFiltro {
  jugador: string;
  alias: number | null;
}

export interface MiembroAlias {
  sala: string;
  jugador: string;
}

function sujeto(filtro: SujetoFiltro) {
  return { jugador: filtro.jugador, alias: filtro.alias };
}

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
  informeImportacion: (automatica: boolean) => invocar("informe_importacion", { automatica }),
  carpetaProcesadosPt4: () => invocar("carpeta_procesados_pt4"),
  estadisticas: () => invocar("estadisticas"),
  contarJugadores: (filtro: unknown) => invocar("contar_jugadores", { filtro }),
  analizarFormulas: (formulas: unknown) => invocar("analizar_formulas", { formulas }),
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
  detalleMano: (handKey: unknown) => invocar("detalle_mano", { handKey }),
  precargarListaManos: (senal: AbortSignal) => invocar("precargar_lista_manos", {}, senal),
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
