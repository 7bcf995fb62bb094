// Player marker types: their records as the back end lists them, the window's shared list, and the pure rules of
// the marker menu, the editor and the regular-player criterion (hand tags: filtros/etiquetas.ts).
import { signal } from "@preact/signals";

import { cuenta, esColor, filas } from "../../comun/lectura";
import { api } from "../../nucleo/api";
import { traducir } from "../../textos";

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
export const kColoresMarcador = ["#4f8fe8", "#a46be0", "#9aa3ad", "#3fb37f", "#2bb5c9", "#e8574f", "#e8b84f", "#e86fb3"];
export const kCriterioPorDefecto: CriterioRegular = { manosMin: 100, vpipMax: 45, difMax: 12 };
export const kMaximoNombreMarcador = 30;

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

// The window's marker types. A failure to load leaves them as they were.
export function crearMarcas(pedir: { listarTiposMarcador(): Promise<unknown> } = api) {
  const tipos = signal<{ lista: TipoMarcador[]; cargados: boolean }>({ lista: [], cargados: false });
  let enCurso: Promise<void> | null = null;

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
    tipos,
    cargarTiposMarcador,
    tipoMarcador: (codigo: string | null) => (codigo === null ? undefined : tipos.value.lista.find((t) => t.codigo === codigo)),
  };
}

export const marcas = crearMarcas();
export const { cargarTiposMarcador, tipoMarcador } = marcas;
