// The web account as the main window's account box shows it: state, user and photo, signing in and out.
import { signal } from "@preact/signals";

import { api } from "../nucleo/api";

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

// Signing in can only start from these states.
export function puedeEntrar(estado: EstadoCuenta): boolean {
  return estado === "fuera" || estado === "caducada";
}

// How often a cancellation is sent again while the sign-in it stops has not ended.
const kReintentoCancelarMs = 250;

export function crearCuenta(mostrarError: (texto: unknown) => void) {
  const estado = signal<EstadoCuentaDto | null>(null);
  const foto = signal<string | null>(null);
  const entrando = signal(false);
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
      entrada = api
        .entrarCuenta()
        .then(
          (r) => fijar(leerEstadoCuenta(r)),
          (error: unknown) => {
            if (error !== "cancelado") mostrarError(error);
          },
        )
        .finally(() => {
          entrando.value = false;
        });
      return entrada;
    },
    // Each command is a request of its own, so a cancellation may reach the program before the sign-in it
    // stops, which then starts by forgetting it: it is sent again until the sign-in has ended.
    cancelar: async () => {
      while (entrando.value) {
        await api.cancelarEntrada().catch(() => undefined);
        await Promise.race([entrada, new Promise((listo) => setTimeout(listo, kReintentoCancelarMs))]);
      }
    },
  };
}

export type Cuenta = ReturnType<typeof crearCuenta>;
