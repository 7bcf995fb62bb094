// How many notes each player has, shared by every view of a window, and the two notices that keep the windows
// in step (kept in the web view's own local storage, not in the settings store).
import { signal } from "@preact/signals";

export const kAvisoNotasJugador = "talvex-tracker.notas-jugador-cambio.v1";
export const kAvisoNotaMano = "talvex-tracker.nota-mano-cambio.v1";
const kGrupoCuentas = 500;

export interface AvisoNotasJugador {
  jugador: string;
  n: number;
}

export interface AvisoNotaMano {
  handKey: string;
  texto: string | null;
}

function leerObjeto(texto: string | null): Record<string, unknown> | null {
  if (texto === null) return null;
  try {
    const valor: unknown = JSON.parse(texto);
    return typeof valor === "object" && valor !== null && !Array.isArray(valor) ? (valor as Record<string, unknown>) : null;
  } catch {
    return null;
  }
}

export function leerAvisoNotasJugador(texto: string | null): AvisoNotasJugador | null {
  const o = leerObjeto(texto);
  if (o === null || typeof o.jugador !== "string") return null;
  if (typeof o.n !== "number" || !Number.isInteger(o.n) || o.n < 0) return null;
  return { jugador: o.jugador, n: o.n };
}

export function leerAvisoNotaMano(texto: string | null): AvisoNotaMano | null {
  const o = leerObjeto(texto);
  if (o === null || typeof o.handKey !== "string") return null;
  if (o.texto !== null && typeof o.texto !== "string") return null;
  return { handKey: o.handKey, texto: o.texto };
}

export interface SalidaCuentas {
  contar(jugadores: string[]): Promise<unknown>;
  // Writes a cross-window notice.
  avisar(clave: string, texto: string): void;
  ahora(): number;
}

export function crearCuentasNotas(salida: SalidaCuentas) {
  const cuentas = signal<ReadonlyMap<string, number>>(new Map());

  const poner = (pares: Iterable<readonly [string, number]>) => {
    const nuevas = new Map(cuentas.value);
    for (const [jugador, n] of pares) nuevas.set(jugador, n);
    cuentas.value = nuevas;
  };

  // In groups of 500 names; each answered group first sets its names to 0. A failed group keeps the old counts.
  const actualizarCuentasNotas = async (jugadores: Iterable<string>) => {
    const nombres = [...new Set([...jugadores].filter((j) => j !== ""))];
    const grupos: string[][] = [];
    for (let i = 0; i < nombres.length; i += kGrupoCuentas) grupos.push(nombres.slice(i, i + kGrupoCuentas));
    await Promise.all(
      grupos.map(async (grupo) => {
        let respuesta: unknown;
        try {
          respuesta = await salida.contar(grupo);
        } catch {
          return;
        }
        const pares: [string, number][] = grupo.map((j) => [j, 0]);
        if (Array.isArray(respuesta)) {
          for (const par of respuesta) {
            if (Array.isArray(par) && typeof par[0] === "string" && typeof par[1] === "number") pares.push([par[0], par[1]]);
          }
        }
        poner(pares);
      }),
    );
  };

  const fijarCuentaNotas = (jugador: string, n: number) => {
    poner([[jugador, n]]);
    salida.avisar(kAvisoNotasJugador, JSON.stringify({ jugador, n, t: salida.ahora() }));
  };

  // Another window's notice: the count is taken, not announced again.
  const recibirAvisoNotasJugador = (texto: string | null): AvisoNotasJugador | null => {
    const aviso = leerAvisoNotasJugador(texto);
    if (aviso !== null) poner([[aviso.jugador, aviso.n]]);
    return aviso;
  };

  const cuentaNotas = (jugador: string) => cuentas.value.get(jugador) ?? 0;

  return { cuentas, actualizarCuentasNotas, fijarCuentaNotas, recibirAvisoNotasJugador, cuentaNotas };
}

export type CuentasNotas = ReturnType<typeof crearCuentasNotas>;
