// Filter links: the conditions of a filter, without its subject, as base64url of its compact JSON after
// "talvex-tracker://filtro/". The main window applies an arriving link to the subject it is showing.
import { api } from "../nucleo/api";
import { type FiltroEditable, leerFiltro } from "./filtro";

export const kPrefijoEnlace = "talvex-tracker://filtro/";
const kMaximoCodigo = 6000;

function base64url(bytes: Uint8Array): string {
  let binario = "";
  for (const b of bytes) binario += String.fromCharCode(b);
  return btoa(binario).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

export function codificarEnlaceFiltro(filtro: FiltroEditable): string | null {
  const { jugador: _j, alias: _a, grupo: _g, fueraSet: _f, ...condiciones } = filtro;
  const codigo = base64url(new TextEncoder().encode(JSON.stringify(condiciones)));
  return codigo.length > kMaximoCodigo ? null : kPrefijoEnlace + codigo;
}

// Anything that does not read gives none, silently.
export function leerEnlaceFiltro(codigo: unknown): FiltroEditable | null {
  if (typeof codigo !== "string" || codigo.length === 0 || codigo.length > kMaximoCodigo) return null;
  if (!/^[A-Za-z0-9_-]+$/.test(codigo)) return null;
  try {
    const base64 = codigo.replace(/-/g, "+").replace(/_/g, "/").padEnd(Math.ceil(codigo.length / 4) * 4, "=");
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const texto = new TextDecoder("utf-8", { fatal: true }).decode(bytes);
    return leerFiltro(JSON.parse(texto));
  } catch {
    return null;
  }
}

// The main window, at start and on every "enlace-filtro": the waiting link's conditions over the current
// subject, or null when there is none or it does not read (a failing call counts as none).
export async function tomarEnlaceFiltro(actual: FiltroEditable): Promise<FiltroEditable | null> {
  let codigo: unknown;
  try {
    codigo = await api.tomarFiltroEnlace();
  } catch {
    return null;
  }
  const leido = leerEnlaceFiltro(codigo);
  if (!leido) return null;
  return { ...leido, jugador: actual.jugador, alias: actual.alias ?? null, grupo: actual.grupo };
}
