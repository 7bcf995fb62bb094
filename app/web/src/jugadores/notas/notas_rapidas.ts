// Quick notes: short phrases dropped into a player note with one click. One list per installation, kept in the
// settings store and followed by every window.
import { signal } from "@preact/signals";

import type { AlmacenEspejo } from "../../nucleo/almacen_espejo";

export const kClaveNotasRapidas = "talvex-tracker.notas-rapidas.v1";
// The list of earlier versions, read once when the current key is absent.
export const kClaveNotasRapidasAntigua = "talvex-tracker.plantillas-nota.v1";
export const kMaxNotasRapidas = 50;
export const kMaxTextoNotaRapida = 200;

export const kPlantillas = [
  "tilt",
  "pagaMucho",
  "farolRiver",
  "tight",
  "sobreapuesta",
  "limpa",
  "slowplay",
  "noFolda",
] as const;

export function recortarNotaRapida(texto: string): string {
  return [...texto.trim()].slice(0, kMaxTextoNotaRapida).join("");
}

// Texts only, trimmed and cut, no empty ones or repeats, at most 50.
export function limpiarNotasRapidas(valores: readonly unknown[]): string[] {
  const lista: string[] = [];
  for (const valor of valores) {
    if (typeof valor !== "string") continue;
    const texto = recortarNotaRapida(valor);
    if (texto !== "" && !lista.includes(texto)) lista.push(texto);
    if (lista.length === kMaxNotasRapidas) break;
  }
  return lista;
}

// A stored list, or null when the text is absent or is not a JSON list.
function leerLista(texto: string | null): unknown[] | null {
  if (texto === null) return null;
  try {
    const valor: unknown = JSON.parse(texto);
    return Array.isArray(valor) ? valor : null;
  } catch {
    return null;
  }
}

export interface AlmacenNotasRapidas {
  readonly lista: { readonly value: readonly string[] };
  // Reads the key again (at start, and when another window changed it); absent, it gets the built-ins and the
  // older list.
  leerNotasRapidas(): void;
  anadirNotaRapida(texto: string): boolean;
  cambiarNotaRapida(indice: number, texto: string): boolean;
  moverNotaRapida(indice: number, paso: -1 | 1): void;
  quitarNotaRapida(texto: string): void;
}

export function crearAlmacenNotasRapidas(
  almacen: AlmacenEspejo,
  traducir: (clave: string) => string,
): AlmacenNotasRapidas {
  const lista = signal<readonly string[]>([]);

  const guardar = (nueva: string[]) => {
    lista.value = nueva;
    try {
      almacen.setItem(kClaveNotasRapidas, JSON.stringify(nueva));
    } catch (error) {
      console.error("notas rapidas", error);
    }
  };

  const leerNotasRapidas = () => {
    const guardada = leerLista(almacen.getItem(kClaveNotasRapidas));
    if (guardada !== null) {
      lista.value = limpiarNotasRapidas(guardada);
      return;
    }
    const propias = kPlantillas.map((p) => traducir("notas.plantilla." + p));
    guardar(limpiarNotasRapidas([...propias, ...(leerLista(almacen.getItem(kClaveNotasRapidasAntigua)) ?? [])]));
  };

  const anadirNotaRapida = (texto: string) => {
    const nueva = recortarNotaRapida(texto);
    if (nueva === "" || lista.value.includes(nueva) || lista.value.length >= kMaxNotasRapidas) return false;
    guardar([...lista.value, nueva]);
    return true;
  };

  const cambiarNotaRapida = (indice: number, texto: string) => {
    const nueva = recortarNotaRapida(texto);
    const actual = lista.value;
    if (nueva === "" || indice < 0 || indice >= actual.length) return false;
    if (actual.some((t, i) => t === nueva && i !== indice)) return false;
    guardar(actual.map((t, i) => (i === indice ? nueva : t)));
    return true;
  };

  const moverNotaRapida = (indice: number, paso: -1 | 1) => {
    const otro = indice + paso;
    const actual = [...lista.value];
    if (indice < 0 || otro < 0 || indice >= actual.length || otro >= actual.length) return;
    [actual[indice], actual[otro]] = [actual[otro], actual[indice]];
    guardar(actual);
  };

  const quitarNotaRapida = (texto: string) => {
    if (lista.value.includes(texto)) guardar(lista.value.filter((t) => t !== texto));
  };

  return { lista, leerNotasRapidas, anadirNotaRapida, cambiarNotaRapida, moverNotaRapida, quitarNotaRapida };
}
