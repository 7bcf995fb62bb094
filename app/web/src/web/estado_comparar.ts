// The comparison panel's state while it is open: the account's sets, the loaded set's tables, the chosen table,
// legends and statistic (remembered in the settings), and the loading and error lines. Only the reply for the
// set still chosen is applied.
import { signal } from "@preact/signals";

import { api } from "../nucleo/api";
import { traducir } from "../textos";
import {
  type AjusteComparar,
  ajusteComparar,
  leerSet,
  leerSetsCuenta,
  leyendasPorDefecto,
  type SetCuenta,
  type TablaSet,
} from "./comparar_set";

const textoFallo = (e: unknown) => (typeof e === "string" ? e : e instanceof Error ? e.message : String(e));

// A failure to reach the service (and no stored copy) has its own sentence; any other shows the back end's text.
export function mensajeErrorSet(e: unknown): string {
  const detalle = textoFallo(e);
  return detalle.includes("SIN_CONEXION") ? traducir("comparar.sinConexion") : traducir("comparar.error", { detalle });
}

export function crearEstadoComparar(almacen = ajusteComparar) {
  const recordado: AjusteComparar = almacen.leer();
  const sets = signal<SetCuenta[]>([]);
  const setId = signal<number | null>(null);
  const tablas = signal<TablaSet[]>([]);
  const clave = signal<string | null>(null);
  const elegidas = signal<ReadonlySet<string>>(new Set());
  const estadistica = signal(recordado.estadistica);
  const cargando = signal(false);
  const copia = signal(false);
  const error = signal("");

  const tabla = () => tablas.value.find((t) => t.clave === clave.value) ?? null;

  const guardar = () =>
    almacen.guardar({ setId: setId.value, tabla: clave.value ?? "", estadistica: estadistica.value, hace: [...elegidas.value] });

  const elegirTabla = (nueva: string | null, restaurando = false) => {
    clave.value = nueva;
    const t = tabla();
    const propias = new Set(t?.leyendas.map((l) => l.id) ?? []);
    const recordadas = restaurando ? (recordado.hace ?? []).filter((id) => propias.has(id)) : [];
    elegidas.value = new Set(recordadas.length > 0 ? recordadas : t ? leyendasPorDefecto(t) : []);
    guardar();
  };

  const cargarSet = async (id: number, restaurando = false) => {
    setId.value = id;
    cargando.value = true;
    error.value = "";
    try {
      const r = (await api.setCuenta(id)) as { datos?: unknown; copia?: unknown } | null;
      if (setId.value !== id) return;
      tablas.value = leerSet(r?.datos);
      copia.value = r?.copia === true;
      const recordada = restaurando ? tablas.value.find((t) => t.clave === recordado.tabla) : undefined;
      elegirTabla(recordada?.clave ?? tablas.value[0]?.clave ?? null, restaurando);
    } catch (e) {
      if (setId.value !== id) return;
      tablas.value = [];
      clave.value = null;
      copia.value = false;
      error.value = mensajeErrorSet(e);
    } finally {
      if (setId.value === id) cargando.value = false;
    }
  };

  const iniciar = async () => {
    try {
      sets.value = leerSetsCuenta(await api.setsCuenta());
    } catch (e) {
      error.value = mensajeErrorSet(e);
      return;
    }
    const elegido = sets.value.find((s) => s.id === recordado.setId) ?? sets.value[0];
    if (elegido) await cargarSet(elegido.id, true);
  };

  const alternarLeyenda = (id: string) => {
    const nuevas = new Set(elegidas.value);
    if (!nuevas.delete(id)) nuevas.add(id);
    elegidas.value = nuevas;
    guardar();
  };

  const elegirEstadistica = (codigo: string) => {
    estadistica.value = codigo;
    guardar();
  };

  return {
    sets,
    setId,
    tablas,
    clave,
    elegidas,
    estadistica,
    cargando,
    copia,
    error,
    tabla,
    iniciar,
    cargarSet,
    elegirTabla,
    alternarLeyenda,
    elegirEstadistica,
  };
}

export type EstadoComparar = ReturnType<typeof crearEstadoComparar>;
