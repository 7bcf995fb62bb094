// The web account as the main window's account box shows it: state, user and photo, signing in and out.
import { batch, signal } from "@preact/signals";

import { api } from "../nucleo/api";
import { escuchar as escucharPuente } from "../nucleo/puente";

export type EstadoCuenta = "dentro" | "fuera" | "sin_conexion" | "caducada";

export interface Usuario {
  id: number;
  username: string;
  avatar: string | null;
}

export interface EstadoCuentaDto {
  estado: EstadoCuenta;
  usuario: Usuario | null;
}

const kEstados: readonly EstadoCuenta[] = ["dentro", "fuera", "sin_conexion", "caducada"];

function leerUsuario(valor: unknown): Usuario | null {
  if (typeof valor !== "object" || valor === null) return null;
  const o = valor as Record<string, unknown>;
  if (!Number.isInteger(o.id) || typeof o.username !== "string") return null;
  return { id: o.id as number, username: o.username, avatar: typeof o.avatar === "string" ? o.avatar : null };
}

export function leerEstadoCuenta(valor: unknown): EstadoCuentaDto {
  const o = typeof valor === "object" && valor !== null ? (valor as Record<string, unknown>) : {};
  const estado = kEstados.includes(o.estado as EstadoCuenta) ? (o.estado as EstadoCuenta) : "fuera";
  const usuario = estado === "dentro" || estado === "sin_conexion" ? leerUsuario(o.usuario) : null;
  return { estado, usuario };
}

// A sign-in whose address no browser opened (none could be started, none handles web addresses, no display):
// the user opens it by hand while the sign-in waits. `motivo` is the opener's failure.
export interface SinNavegador {
  direccion: string;
  motivo: string;
}

export function leerSinNavegador(valor: unknown): SinNavegador | null {
  if (typeof valor !== "object" || valor === null) return null;
  const o = valor as Record<string, unknown>;
  if (typeof o.direccion !== "string" || !/^https?:\/\//.test(o.direccion)) return null;
  return { direccion: o.direccion, motivo: typeof o.motivo === "string" ? o.motivo : "" };
}

// Signing in can only start from these states.
export function puedeEntrar(estado: EstadoCuenta): boolean {
  return estado === "fuera" || estado === "caducada";
}

// How often a cancellation is sent again while the sign-in it stops has not ended.
const kReintentoCancelarMs = 250;

export function crearCuenta(mostrarError: (texto: unknown) => void, escuchar: typeof escucharPuente = escucharPuente) {
  const estado = signal<EstadoCuentaDto | null>(null);
  const foto = signal<string | null>(null);
  const entrando = signal(false);
  const sinNavegador = signal<SinNavegador | null>(null);
  let pedidoFoto = 0;
  let entrada: Promise<void> = Promise.resolve();

  // Every state with a user asks for the photo; only the newest answer counts. Its failure means no photo.
  const fijar = (nuevo: EstadoCuentaDto) => {
    estado.value = nuevo;
    const pedido = ++pedidoFoto;
    if (!nuevo.usuario) {
      foto.value = null;
      return;
    }
    api.fotoCuenta().then(
      (datos) => {
        if (pedido === pedidoFoto) foto.value = typeof datos === "string" && datos.startsWith("data:image/") ? datos : null;
      },
      () => {
        if (pedido === pedidoFoto) foto.value = null;
      },
    );
  };

  return {
    estado,
    foto,
    entrando,
    sinNavegador,
    cargar: () =>
      api.estadoCuenta().then(
        (r) => fijar(leerEstadoCuenta(r)),
        (error: unknown) => mostrarError(error),
      ),
    // The sign-out's own failure is not shown: the account shows as signed out in any case.
    salir: () => {
      fijar({ estado: "fuera", usuario: null });
      return api.salirCuenta().then(
        () => undefined,
        () => undefined,
      );
    },
    entrar: () => {
      if (entrando.value) return entrada;
      entrando.value = true;
      entrada = (async () => {
        // Heard before the command goes, so that a browser that fails at once is not missed; a window that
        // cannot hear events still signs in.
        const quitar = await escuchar("entrada-sin-navegador", (e) => {
          const leido = leerSinNavegador(e.payload);
          if (leido && entrando.value) sinNavegador.value = leido;
        }).catch(() => null);
        try {
          fijar(leerEstadoCuenta(await api.entrarCuenta()));
        } catch (error) {
          if (error !== "cancelado") mostrarError(error);
        } finally {
          quitar?.();
          batch(() => {
            entrando.value = false;
            sinNavegador.value = null;
          });
        }
      })();
      return entrada;
    },
    // Each command is a request of its own, so a cancellation may reach the program before the sign-in it
    // stops, which then starts by forgetting it: it is sent again until the sign-in has ended.
    cancelar: async () => {
      while (entrando.value) {
        await api.cancelarEntrada().catch(() => undefined);
        let reloj: ReturnType<typeof setTimeout> | undefined;
        await Promise.race([entrada, new Promise((listo) => (reloj = setTimeout(listo, kReintentoCancelarMs)))]);
        clearTimeout(reloj);
      }
    },
  };
}

export type Cuenta = ReturnType<typeof crearCuenta>;
