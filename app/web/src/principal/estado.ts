// The main window's state, which lives as long as the window, and what changes it: start-up, the base load,
// the folder import, the update notice, mode and section changes.
import { batch, computed, effect, signal } from "@preact/signals";

import { preferencias } from "../ajustes";
import { pestanaTrasIdioma } from "../ajustes/tras_idioma";
import { textoError } from "../comun/texto_error";
import { verInformeEstadisticas } from "../estadisticas/pagina";
import { fallaFiltro } from "../filtros/comprobar";
import {
  type Alias,
  type EntradaCatalogo,
  type EstadoBase,
  kBaseVacia,
  leerAliases,
  leerCatalogo,
  leerEstadoBase,
} from "../filtros/datos_base";
import { tomarEnlaceFiltro } from "../filtros/enlace";
import { type FiltroEditable, filtroPorDefecto, normalizarFiltro } from "../filtros/filtro";
import type { DialogoAbierto, Seccion, TipoDialogo } from "../filtros/marco";
import { elegirModo, modoJuego, modoPorManos } from "../filtros/modo";
import { aliasPropioDe, type Sujeto, sujetoPorDefecto, sujetoTrasAliasPropio } from "../filtros/sujeto";
import { conjuntoHuds, iniciarConjuntoHuds } from "../hud/conjunto";
import { api } from "../nucleo/api";
import { alFallarEscritura } from "../nucleo/espejo";
import { escuchar, type Quitar } from "../nucleo/puente";
import { traducir } from "../textos";
import { crearImportacion, kDependenciasReales } from "../importacion/estado";
import { crearCuenta } from "../web/cuenta";
import { seccionesDelModo } from "./secciones";

// What became of the last filter link: shown while the conditions it left in place stay; `anterior` is the
// filter it replaced, which the user can take back.
export interface AvisoEnlace {
  texto: string;
  puesto: FiltroEditable;
  anterior: FiltroEditable | null;
}

// The computer's time zone as the web view names it (an IANA name), or nothing.
function zonaHoraria(): string | null {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone || null;
  } catch {
    return null;
  }
}

export function crearPrincipal() {
  const error = signal("");
  const mostrarError = (e: unknown) => (error.value = textoError(e));

  const modo = modoJuego.actual;
  // A language change reloads the page from the settings: it comes back there.
  const seccion = signal<Seccion>(pestanaTrasIdioma === null ? "estadisticas" : "configuracion");
  const secciones = computed(() => seccionesDelModo(modo.value));
  const catalogo = signal<EntradaCatalogo[]>([]);
  const base = signal<EstadoBase>(kBaseVacia);
  const reiniciada = signal(false);
  const aliases = signal<Alias[]>([]);
  // The filter also holds the subject (player, alias or group).
  const filtro = signal<FiltroEditable>(filtroPorDefecto());
  const tamanoGrupo = signal<number | null>(null);
  // A nick typed for "Otro jugador…" that no player of the base has: the sections say so instead of showing the
  // previous subject's figures.
  const nickSinJugador = signal<string | null>(null);
  const dialogo = signal<DialogoAbierto | null>(null);
  const avisoEnlace = signal<AvisoEnlace | null>(null);
  const aliasPropio = computed(() => aliasPropioDe(aliases.value, preferencias.aliasPropio.value));

  const fijarSujeto = (s: Sujeto) => {
    filtro.value = { ...filtro.value, jugador: s.jugador, alias: s.alias, grupo: s.grupo };
  };
  const importacion = crearImportacion({ ...kDependenciasReales, mostrarError });
  const versionLista = signal<string | null>(null);
  const instalando = signal(false);
  const cuenta = crearCuenta(mostrarError);

  // Several loads may overlap (start, imports): only the newest one's answers are applied. The counts and the
  // aliases are asked together; the subject, which starts the reports, is set once `antes` has ended too.
  let carga = 0;
  const cargarBase = async (antes: Promise<unknown> = Promise.resolve()) => {
    const esta = ++carga;
    const [estadoLeido, aliasesLeidos] = await Promise.all([api.estadoBase(), api.listarAlias(), antes]);
    if (esta !== carga) return;
    const leida = leerEstadoBase(estadoLeido);
    batch(() => {
      base.value = leida;
      reiniciada.value = leida.reiniciada && leida.manos === 0;
      modoPorManos(leida.manosCash, leida.manosTorneo);
      aliases.value = leerAliases(aliasesLeidos);
      fijarSujeto(sujetoPorDefecto(filtro.value, leida.heroe, aliasPropio.value));
    });
  };

  // The size of the subject group, from the newest count asked.
  let conteo = 0;
  const contarGrupo = (f: FiltroEditable) => {
    const este = ++conteo;
    tamanoGrupo.value = null;
    if (!f.grupo) return;
    api.contarJugadores(normalizarFiltro({ ...filtroPorDefecto(), grupo: f.grupo })).then(
      (r) => {
        const n = Array.isArray(r) ? r[0] : null;
        if (este === conteo && typeof n === "number") tamanoGrupo.value = n;
      },
      (e: unknown) => {
        if (este === conteo) mostrarError(e);
      },
    );
  };

  const recargarBase = () => cargarBase().catch(mostrarError);

  // The statistic codes a filter may name; a link can arrive before the catalogue has loaded.
  const codigosCatalogo = async (): Promise<ReadonlySet<string> | undefined> => {
    const lista = catalogo.value.length > 0 ? catalogo.value : leerCatalogo(await api.estadisticas().catch(() => null));
    return lista.length > 0 ? new Set(lista.map((e) => e.codigo)) : undefined;
  };

  // Back to the filter a link replaced, on the subject shown now.
  const deshacerEnlace = () => {
    const anterior = avisoEnlace.value?.anterior;
    if (!anterior) return;
    const { jugador, alias, grupo } = filtro.value;
    batch(() => {
      filtro.value = { ...anterior, jugador, alias, grupo };
      avisoEnlace.value = null;
    });
  };

  // An import that may have brought hands reloads the base; its display lasts until the reload answers.
  importacion.alCambiarBase(() => {
    reiniciada.value = false;
    return recargarBase();
  });

  const instalarActualizacion = async () => {
    if (instalando.value) return;
    instalando.value = true;
    try {
      await api.instalarActualizacion();
    } catch (e) {
      batch(() => {
        mostrarError(e);
        instalando.value = false;
      });
    }
  };

  // The start-up steps, in order; each goes on as its answers arrive. Answers the clean-up of the
  // listeners it opened.
  const iniciar = (): (() => void) => {
    const oyentes: Promise<Quitar | null>[] = [];
    // A write the store refused would be lost unseen at the next start: its text is shown, once.
    let fallada = false;
    const dejarFallos = alFallarEscritura((_clave, detalle) => {
      if (fallada) return;
      fallada = true;
      mostrarError(detalle);
    });
    let grupoContado: unknown = undefined;
    const dejarGrupo = effect(() => {
      const f = filtro.value;
      if (f.grupo === grupoContado) return;
      grupoContado = f.grupo;
      contarGrupo(f);
    });
    // "Tú" stays the user when his own alias changes, here or in another window.
    let propio = aliasPropio.peek();
    const dejarPropio = effect(() => {
      const antes = propio;
      propio = aliasPropio.value;
      const f = filtro.peek();
      const s = sujetoTrasAliasPropio(f, base.peek().heroe, antes, propio);
      if (s !== f) fijarSujeto(s);
    });
    // A mode without the current section (cash has no tournaments) falls back to the statistics.
    const dejarModo = effect(() => {
      if (!seccionesDelModo(modo.value).includes(seccion.peek())) seccion.value = "estadisticas";
    });
    const oir = <T>(evento: string, manejador: (carga: T) => void) =>
      oyentes.push(escuchar<T>(evento, (e) => manejador(e.payload)).catch(() => null));

    // A filter link that reached the program replaces the filter, the subject staying as it is by then, and
    // shows its report; one the back end would refuse leaves the filter alone. Either way the user is told.
    const tomarEnlace = () =>
      void tomarEnlaceFiltro(filtro.value).then(async (nuevo) => {
        if (!nuevo) return;
        const motivo = fallaFiltro(nuevo, await codigosCatalogo());
        const anterior = filtro.value;
        if (motivo !== null) {
          avisoEnlace.value = { texto: traducir("filtros.enlaceRechazado", { motivo }), puesto: anterior, anterior: null };
          return;
        }
        const { jugador, alias, grupo } = anterior;
        const puesto = { ...nuevo, jugador, alias, grupo };
        batch(() => {
          filtro.value = puesto;
          seccion.value = "estadisticas";
          verInformeEstadisticas();
          avisoEnlace.value = { texto: traducir("filtros.enlaceAplicado"), puesto, anterior };
        });
      });
    tomarEnlace();
    oir<unknown>("enlace-filtro", tomarEnlace);

    // The live HUD is re-armed when the HUD set asks for it; the back end may refuse, silently.
    iniciarConjuntoHuds();
    if (conjuntoHuds.value.enVivo) api.activarHudVivo(true).catch(() => undefined);

    api.estadoActualizacion().then(
      (v) => {
        if (typeof v === "string" && v !== "") versionLista.value = v;
      },
      () => undefined,
    );
    oir<{ version?: unknown }>("actualizacion-lista", (carga) => {
      if (typeof carga?.version === "string") versionLista.value = carga.version;
    });

    const dejarAuto = importacion.seguirImportacionesAuto();

    void cuenta.cargar();

    // Everything the first report waits for is asked at once; the zone is set before any report is asked, as
    // reports by day read it, and the catalogue before the subject.
    const zona = zonaHoraria();
    const zonaFijada = zona ? api.fijarZonaHoraria(zona).catch(() => undefined) : Promise.resolve();
    const catalogoLeido = api.estadisticas().then((c) => {
      catalogo.value = leerCatalogo(c);
    });
    void cargarBase(Promise.all([zonaFijada, catalogoLeido])).catch(mostrarError);

    return () => {
      dejarFallos();
      dejarModo();
      dejarGrupo();
      dejarPropio();
      for (const o of oyentes) void o.then((q) => q?.());
      dejarAuto();
      importacion.detener();
    };
  };

  return {
    error,
    mostrarError,
    modo,
    elegirModo,
    seccion,
    secciones,
    catalogo,
    base,
    reiniciada,
    aliases,
    aliasPropio,
    filtro,
    fijarSujeto,
    tamanoGrupo,
    nickSinJugador,
    dialogo,
    avisoEnlace,
    deshacerEnlace,
    cerrarAvisoEnlace: () => (avisoEnlace.value = null),
    abrirDialogo: (tipo: TipoDialogo, datos?: unknown) => (dialogo.value = { tipo, datos }),
    cerrarDialogo: () => (dialogo.value = null),
    importando: importacion.importando,
    progreso: importacion.progreso,
    avisoImportacion: importacion.aviso,
    cerrarAvisoImportacion: importacion.cerrarAviso,
    sostenerAvisoImportacion: importacion.sostenerAviso,
    avisoImportacionLeido: importacion.avisoLeido,
    marcarAvisoImportacionLeido: importacion.marcarAvisoLeido,
    falloImportacion: importacion.fallo,
    cerrarFalloImportacion: importacion.cerrarFallo,
    versionLista,
    instalando,
    cuenta,
    cargarBase: recargarBase,
    importarCarpeta: importacion.importarCarpeta,
    instalarActualizacion,
    iniciar,
  };
}

export type Principal = ReturnType<typeof crearPrincipal>;
