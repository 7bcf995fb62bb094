// The reports section's state: one subject's tournaments and, once a report needs them, its per-tournament hand
// rows (asked once per subject); the saved list with the default report while none was ever stored.
import { batch, computed, signal } from "@preact/signals";

import { textoError } from "../comun/texto_error";
import { filtroPorDefecto, normalizarFiltro } from "../filtros/filtro";
import { api, type SujetoFiltro } from "../nucleo/api";
import { traducir } from "../textos";
import { informesGuardados } from "./almacen_informes";
import { type FilaManosTorneo, type FilaTorneo, leerFilasManosTorneo, leerFilasTorneo } from "./filas";
import { type InformeGuardado, informePorDefecto, kMaximoInformes } from "./informes_guardados";
import { necesitaManos } from "./metricas";
import { sujetoFijado } from "./estado_torneos";

export function crearEstadoInformes() {
  const torneos = signal<FilaTorneo[]>([]);
  const manos = signal<FilaManosTorneo[] | null>(null);
  const cargando = signal(false);
  const error = signal("");
  const elegido = signal<string | null>(null);
  const editando = signal<{ informe: InformeGuardado; nuevo: boolean } | null>(null);

  const informes = computed<readonly InformeGuardado[]>(
    () => informesGuardados.informes.value ?? [informePorDefecto(traducir("informes.ejemplo"))],
  );
  const actual = computed(() => informes.value.find((i) => i.id === elegido.value) ?? informes.value[0] ?? null);

  let sujeto: SujetoFiltro = { jugador: "", alias: null };
  let vez = 0;
  let pidiendoManos = false;

  const cargarSujeto = async (nuevo: SujetoFiltro) => {
    const esta = ++vez;
    sujeto = { jugador: nuevo.jugador, alias: nuevo.alias };
    pidiendoManos = false;
    batch(() => {
      manos.value = null;
      error.value = "";
      torneos.value = [];
      cargando.value = sujetoFijado(sujeto);
    });
    if (!sujetoFijado(sujeto)) return;
    try {
      const filas = leerFilasTorneo(await api.torneosParaInformes(sujeto));
      if (esta !== vez) return;
      batch(() => {
        torneos.value = filas;
        cargando.value = false;
        error.value = "";
      });
    } catch (e) {
      if (esta !== vez) return;
      batch(() => {
        cargando.value = false;
        error.value = textoError(e);
      });
    }
  };

  // Asks for the hand rows when the selected report needs them and this subject has none yet.
  const pedirManosSiHacen = async () => {
    const informe = actual.value;
    if (!informe || !necesitaManos(informe.columnas) || manos.value !== null || pidiendoManos || !sujetoFijado(sujeto)) return;
    const esta = vez;
    pidiendoManos = true;
    const filtro = normalizarFiltro({ ...filtroPorDefecto(sujeto.jugador), alias: sujeto.alias });
    try {
      const filas = leerFilasManosTorneo(await api.manosPorTorneo(filtro));
      if (esta === vez) manos.value = filas;
    } catch (e) {
      if (esta === vez) error.value = textoError(e);
    } finally {
      if (esta === vez) pidiendoManos = false;
    }
  };

  // Every change writes the whole list as shown, so the default report becomes a stored one.
  const guardarLista = (lista: readonly InformeGuardado[]) => informesGuardados.guardar(lista);

  const guardarInforme = (informe: InformeGuardado, nuevo: boolean) => {
    const lista = informes.value;
    const limpio = { ...informe, nombre: informe.nombre.trim() };
    if (nuevo && lista.length >= kMaximoInformes) return;
    guardarLista(nuevo ? [...lista, limpio] : lista.map((i) => (i.id === limpio.id ? limpio : i)));
    batch(() => {
      elegido.value = limpio.id;
      editando.value = null;
    });
  };

  const borrarInforme = (id: string) => {
    guardarLista(informes.value.filter((i) => i.id !== id));
    batch(() => {
      elegido.value = null;
      editando.value = null;
    });
  };

  const ordenar = (orden: InformeGuardado["orden"]) => {
    const informe = actual.value;
    if (!informe) return;
    guardarLista(informes.value.map((i) => (i.id === informe.id ? { ...i, orden } : i)));
  };

  return {
    torneos,
    manos,
    cargando,
    error,
    elegido,
    editando,
    informes,
    actual,
    cargarSujeto,
    pedirManosSiHacen,
    guardarInforme,
    borrarInforme,
    ordenar,
  };
}

export type EstadoInformes = ReturnType<typeof crearEstadoInformes>;
