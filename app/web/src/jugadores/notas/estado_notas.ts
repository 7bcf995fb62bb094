// This window's note counts, quick notes and pending hand-note texts, and the notices that keep them in step
// with the other windows.
import { claveAjuste } from "../../comun/clave_ajuste";
import { api } from "../../nucleo/api";
import { almacenEspejo, seguirCambios } from "../../nucleo/espejo";
import { traducir } from "../../textos";
import {
  type AvisoNotaMano,
  crearCuentasNotas,
  kAvisoNotaMano,
  kAvisoNotasJugador,
  leerAvisoNotaMano,
  leerAvisoNotasJugador,
  type AvisoNotasJugador,
} from "./cuentas_notas";
import { type AlmacenNotasRapidas, crearAlmacenNotasRapidas, kClaveNotasRapidas } from "./notas_rapidas";

export const cuentasNotas = crearCuentasNotas({
  contar: (jugadores) => api.contarNotas(jugadores),
  avisar: (clave, texto) => almacenEspejo.setItem(clave, texto),
  ahora: () => Date.now(),
});

export const { actualizarCuentasNotas, fijarCuentaNotas } = cuentasNotas;

// Other windows' notices arrive as the web view's own storage events.
seguirCambios((clave, texto) => {
  if (clave === kAvisoNotasJugador) cuentasNotas.recibirAvisoNotasJugador(texto);
});

// Each notice of `clave` that its reader accepts reaches `alRecibir`.
function seguirAvisos<T>(clave: string, leer: (texto: string | null) => T | null, alRecibir: (aviso: T) => void) {
  return seguirCambios((cambiada, texto) => {
    if (cambiada !== clave) return;
    const aviso = leer(texto);
    if (aviso !== null) alRecibir(aviso);
  });
}

export function seguirAvisosNotasJugador(alRecibir: (aviso: AvisoNotasJugador) => void): () => void {
  return seguirAvisos(kAvisoNotasJugador, leerAvisoNotasJugador, alRecibir);
}

export function seguirAvisosNotaMano(alRecibir: (aviso: AvisoNotaMano) => void): () => void {
  return seguirAvisos(kAvisoNotaMano, leerAvisoNotaMano, alRecibir);
}

export function avisarNotaMano(handKey: string, texto: string | null): void {
  almacenEspejo.setItem(kAvisoNotaMano, JSON.stringify({ handKey, texto, t: Date.now() }));
}

let rapidas: AlmacenNotasRapidas | null = null;

// Read once as every window starts (`cargarNotasRapidas`), then followed: another window's change of the key
// reloads the list.
export function notasRapidas(): AlmacenNotasRapidas {
  if (rapidas === null) {
    const creadas = crearAlmacenNotasRapidas(almacenEspejo, traducir);
    creadas.leerNotasRapidas();
    seguirCambios((clave) => {
      if (clave === kClaveNotasRapidas || clave === null) creadas.leerNotasRapidas();
    });
    rapidas = creadas;
  }
  return rapidas;
}

export function cargarNotasRapidas(): void {
  notasRapidas();
}

// Puts a quick note on a player as a note of its own (the HUD's quick-note cells); errors reach the caller.
export async function notaRapidaAJugador(jugador: string, texto: string, handKey: string | null): Promise<void> {
  await api.guardarNota(null, jugador, texto, null, handKey);
  const notas = await api.listarNotas(jugador);
  fijarCuentaNotas(jugador, Array.isArray(notas) ? notas.length : 0);
}

export const notaManoVisible = claveAjuste("talvex-tracker.nota-mano-visible.v1", (v) => v !== false);

// Hand-note texts whose background save failed, kept for the hand until it is shown again in this window.
export interface NotaManoPendiente {
  texto: string;
  error: string;
}

export const notasManoPendientes = new Map<string, NotaManoPendiente>();

// A save that outlives its editor (the hand changed or the window is closing); a failure keeps the text.
export function guardarNotaManoDeFondo(handKey: string, texto: string): void {
  api.guardarNotaMano(handKey, texto).then(
    () => {
      notasManoPendientes.delete(handKey);
      avisarNotaMano(handKey, texto === "" ? null : texto);
    },
    (error: unknown) => {
      console.error("nota de la mano " + handKey, error);
      notasManoPendientes.set(handKey, { texto, error: String(error) });
    },
  );
}
