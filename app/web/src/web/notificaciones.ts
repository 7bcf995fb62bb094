// The web service's notifications of the signed-in account: the list of the last answer (memory only), loaded
// on every change of the sign-in state and every 10 minutes, and marked read when the menu opens with unread
// entries. Every failure is silent: the list stays as it was.
import { computed, signal } from "@preact/signals";

import { api } from "../nucleo/api";

export interface Notificacion {
  id: string;
  text: string;
  ts: number | null;
  read: boolean;
  tone: string;
  url: string;
}

export const kIntervaloNotificaciones = 600_000;
export const kPaginaCuenta = "cuenta.php";

const esRegistro = (v: unknown): v is Record<string, unknown> => typeof v === "object" && v !== null && !Array.isArray(v);

// A reply without a list shows none; entries that are not objects are skipped.
export function leerNotificaciones(respuesta: unknown): Notificacion[] {
  const lista = esRegistro(respuesta) ? respuesta.notifications : undefined;
  if (!Array.isArray(lista)) return [];
  return lista.filter(esRegistro).map((n) => ({
    id: typeof n.id === "string" || typeof n.id === "number" ? String(n.id) : "",
    text: typeof n.text === "string" ? n.text : "",
    ts: typeof n.ts === "number" && Number.isFinite(n.ts) ? n.ts : null,
    read: n.read === true,
    tone: typeof n.tone === "string" ? n.tone : "",
    url: typeof n.url === "string" && n.url !== "" ? n.url : kPaginaCuenta,
  }));
}

export const textoInsignia = (n: number) => (n > 9 ? "9+" : String(n));

export function crearNotificaciones() {
  const entradas = signal<Notificacion[]>([]);
  const abierto = signal(false);
  const noLeidas = computed(() => entradas.value.filter((e) => !e.read).length);
  let conectado = false;
  let vez = 0;

  const cargar = async () => {
    const esta = ++vez;
    if (!conectado) {
      entradas.value = [];
      return;
    }
    try {
      const lista = leerNotificaciones(await api.notificacionesWeb());
      if (esta === vez) entradas.value = lista;
    } catch {
      // the list stays as it was
    }
  };

  const fijarConectado = (si: boolean) => {
    if (si === conectado) return;
    conectado = si;
    if (!si) abierto.value = false;
    void cargar();
  };

  const alternar = async () => {
    abierto.value = !abierto.value;
    if (!abierto.value || noLeidas.value === 0) return;
    try {
      await api.notificacionesLeidas();
      entradas.value = entradas.value.map((e) => ({ ...e, read: true }));
    } catch {
      // nothing changes
    }
  };

  const abrir = (url: string) => {
    abierto.value = false;
    api.abrirNotificacion(url).catch((e: unknown) => console.error(e));
  };

  // Loads at once and every 10 minutes; gives back the stop.
  const iniciar = (conectadoAhora: boolean) => {
    conectado = conectadoAhora;
    void cargar();
    const reloj = setInterval(() => void cargar(), kIntervaloNotificaciones);
    return () => clearInterval(reloj);
  };

  return { entradas, abierto, noLeidas, fijarConectado, alternar, abrir, cerrar: () => (abierto.value = false), iniciar };
}

export type EstadoNotificaciones = ReturnType<typeof crearNotificaciones>;
