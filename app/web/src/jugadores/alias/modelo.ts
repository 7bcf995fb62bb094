// Aliases on the page side: the editor's record and its rules, the accounts the search answers, the alias
// document that carries aliases and saved player groups between computers, and what an import creates.
import { cortar, esObjeto, largo } from "../../comun/lectura";
import type { Alias } from "../../filtros/datos_base";
import { copiarGrupo, type GrupoJugadores, leerGrupoJugadores } from "../../filtros/grupos_jugadores";

export const kFormatoAlias = "talvex-tracker-alias";
export const kSalasAlias = ["ipoker", "pokerstars", "winamax"] as const;
export const kMaximoCuentas = 200;
export const kMaximoAliasDocumento = 200;
export const kMaximoNombreAlias = 60;
export const kMaximoNick = 100;
export const kLimiteBusqueda = 50;
export const kLimiteMisCuentas = 200;

export interface CuentaAlias {
  sala: string;
  jugador: string;
  manos: number;
  heroe: boolean;
}

export interface EditorAlias {
  id: number | null;
  nombre: string;
  miembros: CuentaAlias[];
  propio: boolean;
}

export function editorVacio(): EditorAlias {
  return { id: null, nombre: "", miembros: [], propio: false };
}

export function editorDe(alias: Alias, aliasPropio: number | null): EditorAlias {
  return { id: alias.id, nombre: alias.nombre, miembros: alias.miembros.map((m) => ({ ...m })), propio: alias.id === aliasPropio };
}

// The `buscar_cuentas` answer; entries without a room or nick are left out.
export function leerCuentas(v: unknown): CuentaAlias[] {
  if (!Array.isArray(v)) return [];
  return v.flatMap((c) =>
    esObjeto(c) && typeof c.sala === "string" && typeof c.jugador === "string"
      ? [{ sala: c.sala, jugador: c.jugador, manos: Number.isInteger(c.manos) ? (c.manos as number) : 0, heroe: c.heroe === true }]
      : [],
  );
}

export const mismaCuenta = (a: { sala: string; jugador: string }, b: { sala: string; jugador: string }) =>
  a.sala === b.sala && a.jugador === b.jugador;

// An account already there, or one past the 200th, is not added.
export function anadirCuenta(miembros: readonly CuentaAlias[], cuenta: CuentaAlias): CuentaAlias[] {
  if (miembros.length >= kMaximoCuentas || miembros.some((m) => mismaCuenta(m, cuenta))) return [...miembros];
  return [...miembros, cuenta];
}

export function quitarCuenta(miembros: readonly CuentaAlias[], cuenta: CuentaAlias): CuentaAlias[] {
  return miembros.filter((m) => !mismaCuenta(m, cuenta));
}

// "+ Mis cuentas": the user's accounts join, a blank name becomes "Yo" and the alias is the user's.
export function anadirMisCuentas(editor: EditorAlias, cuentas: readonly CuentaAlias[], nombreYo: string): EditorAlias {
  const miembros = cuentas.reduce<CuentaAlias[]>((m, c) => anadirCuenta(m, c), editor.miembros);
  return { ...editor, miembros, nombre: editor.nombre.trim() === "" ? nombreYo : editor.nombre, propio: true };
}

// What keeps the editor's alias from being saved, or null: a name, and an account at least (an alias of none
// would make its reports, and "Tú" when it is the user's, about nobody).
export function faltaParaGuardar(e: EditorAlias): "alias.faltaNombre" | "alias.faltanCuentas" | null {
  if (e.nombre.trim() === "") return "alias.faltaNombre";
  return e.miembros.length === 0 ? "alias.faltanCuentas" : null;
}

export const manosDe = (miembros: readonly CuentaAlias[]) => miembros.reduce((s, m) => s + m.manos, 0);

// The "me" preference after saving alias `id`: it takes the id, or loses it when the box was unticked.
export function propioTrasGuardar(preferencia: number | null, id: number, propio: boolean): number | null {
  if (propio) return id;
  return preferencia === id ? null : preferencia;
}

export function propioTrasBorrar(preferencia: number | null, id: number): number | null {
  return preferencia === id ? null : preferencia;
}

export interface AliasDocumento {
  nombre: string;
  miembros: { sala: string; jugador: string }[];
}

export interface DocumentoAlias {
  alias: AliasDocumento[];
  grupos: GrupoJugadores[];
}

export function escribirDocumentoAlias(aliases: readonly Alias[], grupos: readonly GrupoJugadores[], ahora: Date): string {
  const documento = {
    formato: kFormatoAlias,
    version: 1,
    exportado: ahora.toISOString(),
    alias: aliases.map((a) => ({ nombre: a.nombre, miembros: a.miembros.map(({ sala, jugador }) => ({ sala, jugador })) })),
    grupos: grupos.map(copiarGrupo),
  };
  return JSON.stringify(documento, null, 2);
}

const lista = (v: unknown, maximo: number) => (Array.isArray(v) ? v.slice(0, maximo) : []);

function leerAliasDocumento(v: unknown): AliasDocumento | null {
  if (!esObjeto(v) || typeof v.nombre !== "string") return null;
  const nombre = cortar(v.nombre.trim(), kMaximoNombreAlias);
  const miembros = lista(v.miembros, kMaximoCuentas).flatMap((m) => {
    if (!esObjeto(m) || !(kSalasAlias as readonly unknown[]).includes(m.sala) || typeof m.jugador !== "string") return [];
    const jugador = m.jugador.trim();
    const n = largo(jugador);
    return n >= 1 && n <= kMaximoNick ? [{ sala: m.sala as string, jugador }] : [];
  });
  return nombre !== "" && miembros.length > 0 ? { nombre, miembros } : null;
}

// Null when the text is not an alias document; otherwise what of it can be used.
export function leerDocumentoAlias(texto: string): DocumentoAlias | null {
  let valor: unknown;
  try {
    valor = JSON.parse(texto);
  } catch {
    return null;
  }
  if (!esObjeto(valor) || valor.formato !== kFormatoAlias) return null;
  if (typeof valor.version !== "number" || !(valor.version <= 1)) return null;
  const alias = lista(valor.alias, kMaximoAliasDocumento)
    .map(leerAliasDocumento)
    .filter((a): a is AliasDocumento => a !== null);
  const grupos = (Array.isArray(valor.grupos) ? valor.grupos : [])
    .map(leerGrupoJugadores)
    .filter((g): g is GrupoJugadores => g !== null && g.nombre.trim() !== "");
  return { alias, grupos };
}

// Alias names as the back end compares them: each character lower-cased on its own, as DuckDB's lower
// does (the simple mapping: "İ" becomes "i", where the full one would add a combining dot).
export function claveNombreAlias(nombre: string): string {
  let clave = "";
  for (const c of nombre) {
    const minuscula = [...c.toLowerCase()];
    clave += minuscula.length > 1 ? minuscula[0] : minuscula.join("");
  }
  return clave;
}

export interface PlanImportacion {
  crear: AliasDocumento[];
  grupos: GrupoJugadores[];
  repetidos: number;
  // Two aliases of the file that the back end would take for one name: the file is not imported.
  choque: { nombre: string; otro: string } | null;
}

// Names are compared as the back end compares them: an alias whose name the list already has is counted
// as repeated, the rest is created; two aliases of the file with one name are a clash, and then nothing
// of the file is imported. Groups keep their exact names.
export function planImportacion(
  documento: DocumentoAlias,
  aliasExistentes: readonly string[],
  gruposExistentes: readonly string[],
): PlanImportacion {
  const existentes = new Set(aliasExistentes.map(claveNombreAlias));
  const delArchivo = new Map<string, string>();
  const nombresGrupos = new Set(gruposExistentes);
  const plan: PlanImportacion = { crear: [], grupos: [], repetidos: 0, choque: null };
  for (const a of documento.alias) {
    const clave = claveNombreAlias(a.nombre);
    const anterior = delArchivo.get(clave);
    if (anterior !== undefined) return { crear: [], grupos: [], repetidos: 0, choque: { nombre: a.nombre, otro: anterior } };
    delArchivo.set(clave, a.nombre);
    if (existentes.has(clave)) plan.repetidos++;
    else plan.crear.push(a);
  }
  for (const g of documento.grupos) {
    const nombre = g.nombre.trim();
    if (nombresGrupos.has(nombre)) plan.repetidos++;
    else {
      nombresGrupos.add(nombre);
      plan.grupos.push(g);
    }
  }
  return plan;
}

// The refusal of one alias of an import, after the ones created before it were deleted again.
export class AliasNoImportado extends Error {
  readonly nombre: string;
  readonly causa: unknown;

  constructor(nombre: string, causa: unknown) {
    super("alias no importado: " + nombre);
    this.name = "AliasNoImportado";
    this.nombre = nombre;
    this.causa = causa;
  }
}

// Creates the plan's aliases in order, all or none: when the back end refuses one (a name taken meanwhile,
// a failing database), the ones this import created are deleted and AliasNoImportado names the refused one.
export async function crearAliasDelPlan(
  plan: PlanImportacion,
  guardar: (nombre: string, miembros: AliasDocumento["miembros"]) => Promise<unknown>,
  borrar: (id: number) => Promise<unknown>,
): Promise<void> {
  const creados: number[] = [];
  for (const a of plan.crear) {
    try {
      const id = await guardar(a.nombre, a.miembros);
      if (!Number.isInteger(id)) throw new Error(String(id));
      creados.push(id as number);
    } catch (causa) {
      for (const id of creados) await borrar(id).catch(() => undefined);
      throw new AliasNoImportado(a.nombre, causa);
    }
  }
}
