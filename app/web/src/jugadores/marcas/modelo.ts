// Hand tags and player marker types: their records as the back end lists them, the window's shared lists,
// and the pure rules of the tag control, the marker menu, the editors and the regular-player criterion.
import { signal } from "@preact/signals";

import { api } from "../../nucleo/api";
import { traducir } from "../../textos";

export interface Etiqueta {
  id: number;
  nombre: string;
  color: string;
  manos: number;
}

export interface TipoMarcador {
  codigo: string;
  // Null for a built-in type that keeps its built-in (translated) name.
  nombre: string | null;
  color: string;
  regular: boolean;
  jugadores: number;
}

export interface CriterioRegular {
  manosMin: number;
  vpipMax: number;
  difMax: number;
}

export type TipoAutomatico = "reg" | "fish" | "nuevo" | "heroe";

export const kMarcadoresPropios = ["reg", "lag", "nit", "fish", "whale", "maniaco"] as const;
export const kColoresEtiqueta = ["#e8574f", "#e8b84f", "#3fb37f", "#2bb5c9", "#4f8fe8", "#a46be0", "#e86fb3", "#9aa3ad"];
export const kColoresMarcador = ["#4f8fe8", "#a46be0", "#9aa3ad", "#3fb37f", "#2bb5c9", "#e8574f", "#e8b84f", "#e86fb3"];
export const kCriterioPorDefecto: CriterioRegular = { manosMin: 100, vpipMax: 45, difMax: 12 };
export const kMaximoNombreEtiqueta = 40;
export const kMaximoNombreMarcador = 30;

const esColor = (v: unknown): v is string => typeof v === "string" && /^#[0-9a-fA-F]{6}$/.test(v);
const cuenta = (v: unknown) => (typeof v === "number" && Number.isFinite(v) && v > 0 ? Math.trunc(v) : 0);
const filas = (v: unknown): Record<string, unknown>[] =>
  Array.isArray(v) ? v.filter((e): e is Record<string, unknown> => typeof e === "object" && e !== null) : [];

export function leerEtiquetas(valor: unknown): Etiqueta[] {
  return filas(valor).flatMap((e) =>
    Number.isInteger(e.id) && typeof e.nombre === "string"
      ? [{ id: e.id as number, nombre: e.nombre, color: esColor(e.color) ? e.color : "#9aa3ad", manos: cuenta(e.manos) }]
      : [],
  );
}

export function leerTiposMarcador(valor: unknown): TipoMarcador[] {
  return filas(valor).flatMap((t) =>
    typeof t.codigo === "string" && t.codigo !== ""
      ? [
          {
            codigo: t.codigo,
            nombre: typeof t.nombre === "string" ? t.nombre : null,
            color: esColor(t.color) ? t.color : "#9aa3ad",
            regular: t.regular === true,
            jugadores: cuenta(t.jugadores),
          },
        ]
      : [],
  );
}

export function leerCriterio(valor: unknown): CriterioRegular {
  const o = (typeof valor === "object" && valor !== null ? valor : {}) as Record<string, unknown>;
  const numero = (v: unknown, d: number) => (typeof v === "number" && Number.isFinite(v) ? v : d);
  return {
    manosMin: numero(o.manosMin, kCriterioPorDefecto.manosMin),
    vpipMax: numero(o.vpipMax, kCriterioPorDefecto.vpipMax),
    difMax: numero(o.difMax, kCriterioPorDefecto.difMax),
  };
}

// A typed value as stored: hands a whole number of at least 0, the percentages within 0..100. Null when the
// box holds no number.
export function acotarCriterio(campo: keyof CriterioRegular, valor: number): number | null {
  if (!Number.isFinite(valor)) return null;
  if (campo === "manosMin") return Math.max(0, Math.round(valor));
  return Math.min(100, Math.max(0, valor));
}

// The hand's tag ids after toggling one: removed, or added and sorted.
export function alternarEtiqueta(ids: readonly number[], id: number): number[] {
  return ids.includes(id) ? ids.filter((i) => i !== id) : [...ids, id].sort((a, b) => a - b);
}

// The hand's tags in tag order, unknown ids left out.
export function etiquetasDeMano(ids: readonly number[], lista: readonly Etiqueta[]): Etiqueta[] {
  return lista.filter((e) => ids.includes(e.id));
}

// One colour for one tag, else equal slices of a conic gradient in tag order.
export function fondoPunto(colores: readonly string[]): string {
  if (colores.length === 1) return colores[0];
  const k = colores.length;
  const tramos = colores.map((c, i) => `${c} ${(i * 100) / k}% ${((i + 1) * 100) / k}%`);
  return `conic-gradient(${tramos.join(", ")})`;
}

export function esMarcadorPropio(codigo: string): boolean {
  return (kMarcadoresPropios as readonly string[]).includes(codigo);
}

export function nombreTipo(tipo: TipoMarcador): string {
  return tipo.nombre ?? (esMarcadorPropio(tipo.codigo) ? traducir(`marcador.${tipo.codigo}`) : tipo.codigo);
}

// The name to store from a name box: a built-in type keeping no name of its own, or given its own built-in
// name back, stays null so that it follows the language.
export function nombreParaGuardar(tipo: TipoMarcador, texto: string): string | null {
  const nombre = texto.trim();
  if (tipo.nombre === null && (nombre === "" || nombre === nombreTipo(tipo))) return null;
  return nombre;
}

// The window's tag list and marker types. Failures to load leave them as they were.
export function crearMarcas(
  pedir: { listarEtiquetas(): Promise<unknown>; listarTiposMarcador(): Promise<unknown> } = api,
) {
  const etiquetas = signal<{ lista: Etiqueta[]; cargadas: boolean }>({ lista: [], cargadas: false });
  const tipos = signal<{ lista: TipoMarcador[]; cargados: boolean }>({ lista: [], cargados: false });
  let enCurso: Promise<void> | null = null;
  let primeraCarga: Promise<void> | null = null;

  const cargarEtiquetas = async () => {
    try {
      etiquetas.value = { lista: leerEtiquetas(await pedir.listarEtiquetas()), cargadas: true };
    } catch {
      // The list stays as it was.
    }
  };

  // For views that only need the list there: a hundred rows mounting together share one request. A reload
  // after a change calls cargarEtiquetas, so it never gets an answer asked before the change.
  const asegurarEtiquetas = (): Promise<void> => {
    if (etiquetas.value.cargadas) return Promise.resolve();
    primeraCarga ??= cargarEtiquetas().finally(() => (primeraCarga = null));
    return primeraCarga;
  };

  // One request at a time: a call while one runs shares it.
  const cargarTiposMarcador = (): Promise<void> => {
    enCurso ??= pedir
      .listarTiposMarcador()
      .then(
        (r) => void (tipos.value = { lista: leerTiposMarcador(r), cargados: true }),
        () => undefined,
      )
      .finally(() => (enCurso = null));
    return enCurso;
  };

  return {
    etiquetas,
    tipos,
    cargarEtiquetas,
    asegurarEtiquetas,
    etiquetaPorId: (id: number) => etiquetas.value.lista.find((e) => e.id === id),
    cargarTiposMarcador,
    tipoMarcador: (codigo: string | null) => (codigo === null ? undefined : tipos.value.lista.find((t) => t.codigo === codigo)),
  };
}

export const marcas = crearMarcas();
export const { cargarEtiquetas, asegurarEtiquetas, etiquetaPorId, cargarTiposMarcador, tipoMarcador } = marcas;
