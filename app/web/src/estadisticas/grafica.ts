// The results graph's settings (one record per game mode) and what it draws from the points.
export type ModoJuego = "cash" | "torneo";
export type EjeGrafica = "manos" | "torneos";
export type UnidadGrafica = "fichas" | "bb";
export const kLineas = ["neto", "ev", "conShowdown", "sinShowdown"] as const;
export type Linea = (typeof kLineas)[number];

export interface AjustesLinea {
  visible: boolean;
  color: string | null;
}

export interface AjustesGrafica {
  eje: EjeGrafica;
  unidad: UnidadGrafica;
  lineas: Record<Linea, AjustesLinea>;
}

export const kClaveGrafica: Record<ModoJuego, string> = {
  cash: "talvex-tracker.grafica-cash.v1",
  torneo: "talvex-tracker.grafica.v1",
};

// The theme's colour of each line, as a CSS custom property.
export const kVariableLinea: Record<Linea, string> = {
  neto: "--marca",
  ev: "--marca-claro",
  conShowdown: "--showdown",
  sinShowdown: "--pierde",
};

export function ejesDelModo(modo: ModoJuego): readonly EjeGrafica[] {
  return modo === "cash" ? ["manos"] : ["manos", "torneos"];
}

export function ajustesPorDefecto(modo: ModoJuego): AjustesGrafica {
  const lineas = Object.fromEntries(kLineas.map((l) => [l, { visible: true, color: null }])) as Record<Linea, AjustesLinea>;
  return modo === "cash" ? { eje: "manos", unidad: "bb", lineas } : { eje: "torneos", unidad: "fichas", lineas };
}

const kColor = /^#[0-9a-f]{6}$/i;

export function esColor(valor: unknown): valor is string {
  return typeof valor === "string" && kColor.test(valor);
}

const esObjeto = (v: unknown): v is Record<string, unknown> => typeof v === "object" && v !== null && !Array.isArray(v);

// Each valid field of the stored record is kept, every other takes the mode's default.
export function leerAjustesGrafica(valor: unknown, modo: ModoJuego): AjustesGrafica {
  const ajustes = ajustesPorDefecto(modo);
  if (!esObjeto(valor)) return ajustes;
  if ((ejesDelModo(modo) as readonly unknown[]).includes(valor.eje)) ajustes.eje = valor.eje as EjeGrafica;
  if (valor.unidad === "fichas" || valor.unidad === "bb") ajustes.unidad = valor.unidad;
  const lineas = esObjeto(valor.lineas) ? valor.lineas : {};
  for (const linea of kLineas) {
    const guardada = lineas[linea];
    if (!esObjeto(guardada)) continue;
    if (typeof guardada.visible === "boolean") ajustes.lineas[linea].visible = guardada.visible;
    if (esColor(guardada.color)) ajustes.lineas[linea].color = guardada.color.toLowerCase();
  }
  return ajustes;
}

export interface PuntoGrafica {
  mano: number;
  neto: number;
  netoEv: number;
  conShowdown: number;
  sinShowdown: number;
  netoBb: number;
  netoEvBb: number;
  conShowdownBb: number;
  sinShowdownBb: number;
}

export function valorLinea(punto: PuntoGrafica, linea: Linea, unidad: UnidadGrafica): number {
  if (unidad === "bb") {
    return linea === "neto" ? punto.netoBb : linea === "ev" ? punto.netoEvBb : linea === "conShowdown" ? punto.conShowdownBb : punto.sinShowdownBb;
  }
  const centesimas = linea === "neto" ? punto.neto : linea === "ev" ? punto.netoEv : linea === "conShowdown" ? punto.conShowdown : punto.sinShowdown;
  return centesimas / 100;
}

export interface Ritmo {
  n: number;
  neto: number;
  ev: number;
  tasaNeto: number;
  tasaEv: number;
}

// The rate summary from the last point: per tournament on the tournament axis, per 100 hands on the hands axis.
export function ritmo(puntos: readonly PuntoGrafica[], eje: EjeGrafica, unidad: UnidadGrafica): Ritmo | null {
  const ultimo = puntos[puntos.length - 1];
  if (!ultimo || !(ultimo.mano > 0)) return null;
  const t = (eje === "torneos" ? 1 : 100) / ultimo.mano;
  const neto = valorLinea(ultimo, "neto", unidad);
  const ev = valorLinea(ultimo, "ev", unidad);
  return { n: ultimo.mano, neto, ev, tasaNeto: neto * t, tasaEv: ev * t };
}
