// The window's display preferences, each under its own key of the settings store, read once when the main
// script starts. Only the anonymous names, the hand note switch and the saved filters follow other windows.
import { type Signal, signal } from "@preact/signals";

import { type AlmacenTexto, claveAjuste, type ClaveAjuste } from "../comun/clave_ajuste";
import { enteroEntre, esObjeto } from "../comun/lectura";
import { type FiltroEditable, leerFiltro } from "../filtros/filtro";
import { almacenEspejo, type SeguirCambios, seguirCambios } from "../nucleo/espejo";

export const kPaletas = ["talvex", "clasica", "pio"] as const;
export type Paleta = (typeof kPaletas)[number];
export const kTemas = ["oscuro", "claro"] as const;
export type Tema = (typeof kTemas)[number];
export const kSkins = ["talvex", "talvex-polarized", "ruzuvoru", "clasica-4c"] as const;
export type SkinCartas = (typeof kSkins)[number];

export const kHuecoSesion = { defecto: 30, min: 5, max: 240 } as const;

export const kColumnasPorDefecto: readonly string[] = [
  "vpip", "pfr", "rfi", "robo", "3bet", "f3bet", "cbet_f", "fcbet_f", "cbet_t", "bet_f", "bet_t", "bet_r",
  "wtsd", "wsd", "wwsf",
];

export interface FiltroGuardado {
  nombre: string;
  filtro: FiltroEditable;
}

// Answers the value, or the default it is given when the stored one does not pass.
type Lector<T> = (valor: unknown, defecto: T) => T;

const leerBooleano: Lector<boolean> = (v, d) => (typeof v === "boolean" ? v : d);

function leerUnoDe<T extends string>(opciones: readonly T[]): Lector<T> {
  return (v, d) => ((opciones as readonly unknown[]).includes(v) ? (v as T) : d);
}

function leerEnteroEntre(min: number, max: number): Lector<number> {
  return (v, d) => (enteroEntre(v, min, max) ? v : d);
}

// The whole value passes or the default stands: one bad element spoils the list.
const leerTextos = (v: unknown, d: readonly string[]) =>
  Array.isArray(v) && v.every((e) => typeof e === "string") ? (v as string[]) : d;

// Each saved filter is laid over the default filter and copied by the filter model's reader.
const leerFiltrosGuardados = (v: unknown, d: readonly FiltroGuardado[]) =>
  Array.isArray(v) && v.every((e) => esObjeto(e) && typeof e.nombre === "string" && esObjeto(e.filtro))
    ? v.map((e: Record<string, unknown>) => ({ nombre: e.nombre as string, filtro: leerFiltro(e.filtro) }))
    : d;

const leerAliasPropio = (v: unknown, d: number | null) => (v === null || Number.isInteger(v) ? (v as number | null) : d);

export function crearPreferencias(almacen: AlmacenTexto = almacenEspejo, seguir: SeguirCambios = seguirCambios) {
  const clave = <T>(nombre: string, defecto: T, lector: Lector<T>) =>
    claveAjuste<T>(nombre, (v) => (v === undefined ? defecto : lector(v, defecto)), almacen);
  const claves = {
    columnas: clave<readonly string[]>("talvex-tracker.columnas.v1", kColumnasPorDefecto, leerTextos),
    filtros: clave<readonly FiltroGuardado[]>("talvex-tracker.filtros.v1", [], leerFiltrosGuardados),
    paleta: clave<Paleta>("talvex-tracker.paleta.v1", "talvex", leerUnoDe(kPaletas)),
    paletaMixta: clave<Paleta>("talvex-tracker.paleta-mixta.v1", "talvex", leerUnoDe(kPaletas)),
    huecoSesionMin: clave<number>(
      "talvex-tracker.hueco-sesion.v1",
      kHuecoSesion.defecto,
      leerEnteroEntre(kHuecoSesion.min, kHuecoSesion.max),
    ),
    tema: clave<Tema>("talvex-tracker.tema.v1", "oscuro", leerUnoDe(kTemas)),
    skinCartas: clave<SkinCartas>("talvex-tracker.skin-cartas.v1", "talvex", leerUnoDe(kSkins)),
    detallesManos: clave("talvex-tracker.manos-detalles.v1", false, leerBooleano),
    vistaPreviaManos: clave("talvex-tracker.manos-vista-previa.v1", false, leerBooleano),
    nombresAnonimos: clave("talvex-tracker.nombres-anonimos.v1", false, leerBooleano),
    notaManoVisible: clave("talvex-tracker.nota-mano-visible.v1", true, leerBooleano),
    // The filter bar starts as one line naming the filters on: open, it takes a third of a small window.
    barraFiltrosVisible: clave("talvex-tracker.barra-filtros-visible.v1", false, leerBooleano),
    aliasPropio: clave<number | null>("talvex-tracker.alias-propio.v1", null, leerAliasPropio),
  };
  type Claves = typeof claves;
  type Valores = { [K in keyof Claves]: Claves[K] extends ClaveAjuste<infer T> ? T : never };

  const estado = Object.fromEntries(Object.entries(claves).map(([campo, c]) => [campo, signal(c.leer())])) as {
    [K in keyof Valores]: Signal<Valores[K]>;
  };

  const fijar = <K extends keyof Valores>(campo: K, valor: Valores[K]) => {
    estado[campo].value = valor;
    (claves[campo] as ClaveAjuste<Valores[K]>).guardar(valor);
  };

  const seguidas: readonly (keyof Valores)[] = ["nombresAnonimos", "notaManoVisible", "filtros"];
  const dejar = seguir((cambiada) => {
    for (const campo of seguidas) {
      if (claves[campo].clave === cambiada) (estado[campo] as Signal<unknown>).value = claves[campo].leer();
    }
  });

  return {
    ...(estado as { readonly [K in keyof Valores]: Signal<Valores[K]> }),
    fijarColumnas: (codigos: readonly string[]) => fijar("columnas", [...codigos]),
    fijarAliasPropio: (id: number | null) => fijar("aliasPropio", id),
    fijarDetallesManos: (si: boolean) => fijar("detallesManos", si),
    fijarVistaPreviaManos: (si: boolean) => fijar("vistaPreviaManos", si),
    fijarNotaManoVisible: (si: boolean) => fijar("notaManoVisible", si),
    fijarBarraFiltrosVisible: (si: boolean) => fijar("barraFiltrosVisible", si),
    fijarNombresAnonimos: (si: boolean) => fijar("nombresAnonimos", si),
    fijarHuecoSesion: (minutos: number) => {
      if (!Number.isFinite(minutos)) return;
      fijar("huecoSesionMin", Math.min(kHuecoSesion.max, Math.max(kHuecoSesion.min, Math.round(minutos))));
    },
    fijarTema: (tema: Tema) => fijar("tema", tema),
    fijarSkinCartas: (skin: SkinCartas) => fijar("skinCartas", skin),
    fijarPaleta: (paleta: Paleta) => fijar("paleta", paleta),
    fijarPaletaMixta: (paleta: Paleta) => fijar("paletaMixta", paleta),
    // The saved filters' own operations write the whole list.
    fijarFiltros: (filtros: readonly FiltroGuardado[]) => fijar("filtros", [...filtros]),
    dejar,
  };
}

export type Preferencias = ReturnType<typeof crearPreferencias>;
