// The spot assistant's model: table order by table size, who acts next, and how a clicked-through hand becomes
// filter conditions; the saved spots. The table-order rules also serve the custom statistics' spots.
import { cortar, entre, esObjeto, lista, listaConNombres, unicos } from "../comun/lectura";
import { type CondicionAccion, kMaximoAcciones, nuevaCondicionAccion } from "./acciones";
import { borrarConNombre, listaGuardada } from "./almacen_lista";
import type { Posicion } from "./constantes";
import type { FiltroEditable } from "./filtro";
import { kValoresFuerza } from "./grupos_mano";

const kPreflop: Record<number, Posicion[]> = {
  2: ["SB", "BB"],
  3: ["BTN", "SB", "BB"],
  4: ["CO", "BTN", "SB", "BB"],
  5: ["HJ", "CO", "BTN", "SB", "BB"],
  6: ["UTG", "HJ", "CO", "BTN", "SB", "BB"],
  7: ["UTG", "MP", "HJ", "CO", "BTN", "SB", "BB"],
  8: ["UTG", "UTG+1", "MP", "HJ", "CO", "BTN", "SB", "BB"],
  9: ["UTG", "UTG+1", "UTG+2", "MP", "HJ", "CO", "BTN", "SB", "BB"],
};

export const kLetras = ["F", "X", "C", "B", "R"] as const;
export type Letra = (typeof kLetras)[number];

export interface Paso {
  posicion: Posicion;
  letra: Letra;
}

// Only tables of 2 to 9 players exist here.
export function posicionesMesa(n: number): Posicion[] {
  return [...(kPreflop[n] ?? [])];
}

// The blinds act first after the flop; heads-up the big blind does.
export function ordenPostflop(n: number): Posicion[] {
  const preflop = posicionesMesa(n);
  if (n === 2) return ["BB", "SB"];
  return [...preflop.slice(-2), ...preflop.slice(0, -2)];
}

interface EstadoCalle {
  orden: Posicion[];
  activos: Set<Posicion>;
  pendientes: Set<Posicion>;
  hayApuesta: boolean;
  subidas: number;
  ultimo: number | null;
}

function estadoCalle(orden: Posicion[], calle: number, pasos: readonly Paso[]): EstadoCalle {
  const estado: EstadoCalle = {
    orden,
    activos: new Set(orden),
    pendientes: new Set(orden),
    hayApuesta: calle === 0,
    subidas: 0,
    ultimo: null,
  };
  for (const paso of pasos) {
    estado.ultimo = orden.indexOf(paso.posicion);
    estado.pendientes.delete(paso.posicion);
    if (paso.letra === "F") estado.activos.delete(paso.posicion);
    if (paso.letra === "B" || paso.letra === "R") {
      estado.hayApuesta = true;
      estado.subidas++;
      estado.pendientes = new Set([...estado.activos].filter((p) => p !== paso.posicion));
    }
  }
  return estado;
}

// The state of the last street; the players of each street are those still in at the end of the one before.
function ultimaCalle(n: number, pasos: readonly (readonly Paso[])[]): EstadoCalle {
  let enJuego = new Set(posicionesMesa(n));
  let estado = estadoCalle([], 0, []);
  for (let calle = 0; calle < Math.max(pasos.length, 1); calle++) {
    const orden = (calle === 0 ? posicionesMesa(n) : ordenPostflop(n)).filter((p) => enJuego.has(p));
    estado = estadoCalle(orden, calle, pasos[calle] ?? []);
    enJuego = estado.activos;
  }
  return estado;
}

export function siguienteEnHablar(
  n: number,
  pasos: readonly (readonly Paso[])[],
): { posicion: Posicion; opciones: Letra[] } | null {
  const estado = ultimaCalle(n, pasos);
  if (estado.activos.size <= 1 || estado.pendientes.size === 0) return null;
  const { orden } = estado;
  const inicio = estado.ultimo === null ? 0 : estado.ultimo + 1;
  for (let k = 0; k < orden.length; k++) {
    const posicion = orden[(inicio + k) % orden.length];
    if (!estado.pendientes.has(posicion)) continue;
    const preflop = pasos.length <= 1;
    let opciones: Letra[];
    if (preflop) opciones = posicion === "BB" && estado.subidas === 0 ? ["X", "R"] : ["F", "C", "R"];
    else opciones = estado.hayApuesta ? ["F", "C", "R"] : ["X", "B"];
    return { posicion, opciones };
  }
  return null;
}

export function jugadoresQueSiguen(n: number, pasos: readonly (readonly Paso[])[]): number {
  return ultimaCalle(n, pasos).activos.size;
}

export function patronCalle(pasos: readonly Paso[]): string {
  return pasos.map((p) => `${p.posicion}:${p.letra}`).join(" ");
}

export interface Tramo {
  codigo: string;
  min: number | null;
  max: number | null;
}

// Preflop: multiples of the previous bet; later streets: percentages of the pot.
export const kTramosPreflop: readonly Tramo[] = [
  { codigo: "x<2", min: null, max: 1.99 },
  { codigo: "x2-2.5", min: 2, max: 2.49 },
  { codigo: "x2.5-3", min: 2.5, max: 2.99 },
  { codigo: "x3-4", min: 3, max: 3.99 },
  { codigo: "x4+", min: 4, max: null },
];

export const kTramosPostflop: readonly Tramo[] = [
  { codigo: "0-33", min: null, max: 33 },
  { codigo: "33-50", min: 33.01, max: 50 },
  { codigo: "50-75", min: 50.01, max: 75 },
  { codigo: "75-100", min: 75.01, max: 100 },
  { codigo: "100+", min: 100.01, max: null },
];

export const tramosDeCalle = (calle: number) => (calle === 0 ? kTramosPreflop : kTramosPostflop);

export interface ExtrasSpot {
  tamanos: (string | null)[];
  fuerzas: string[][];
}

export function extrasPorDefecto(): ExtrasSpot {
  return { tamanos: [null, null, null, null], fuerzas: [[], [], []] };
}

const kColumnasFuerza = ["fuerza_flop", "fuerza_turn", "fuerza_river"] as const;

// Writes the spot into the filter, in place: Hero's position, the table size and one pattern per street replace
// what the filter had; Hero's sizes become action conditions and his made hands text conditions.
export function aplicarSpot(
  filtro: FiltroEditable,
  n: number,
  heroe: Posicion,
  pasos: readonly (readonly Paso[])[],
  calleCerrada: boolean,
  extras: ExtrasSpot,
): void {
  filtro.secuencias = pasos.flatMap((calle, t) => {
    const exacta = t < pasos.length - 1 || calleCerrada;
    return calle.length > 0 || exacta ? [{ calle: t, patron: patronCalle(calle), exacta }] : [];
  });
  filtro.posiciones = [heroe];
  filtro.jugadoresMesa = [n];
  const tamanos: CondicionAccion[] = [];
  for (let t = 0; t < 4; t++) {
    const tramo = tramosDeCalle(t).find((x) => x.codigo === extras.tamanos[t]);
    if (!tramo || t >= pasos.length || !heroeApuesta(pasos[t], heroe)) continue;
    const condicion = { ...nuevaCondicionAccion(), calle: t, tipos: t === 0 ? ["raise" as const] : ["bet" as const, "raise" as const] };
    if (t === 0) Object.assign(condicion, { vecesMin: tramo.min, vecesMax: tramo.max });
    else Object.assign(condicion, { tamanoMin: tramo.min, tamanoMax: tramo.max });
    tamanos.push(condicion);
  }
  filtro.acciones = [...filtro.acciones, ...tamanos].slice(0, kMaximoAcciones);
  const manos = kColumnasFuerza.flatMap((columna, i) => {
    const valores = extras.fuerzas[i] ?? [];
    return valores.length > 0 && pasos.length > i + 1 ? [{ columna, valores: [...valores] }] : [];
  });
  if (manos.length > 0) {
    const columnas = new Set<string>(manos.map((m) => m.columna));
    filtro.textos = [...filtro.textos.filter((t) => !columnas.has(t.columna)), ...manos];
  }
}

export interface SpotAsistente {
  nombre: string;
  jugadores: number;
  heroe: Posicion;
  pasos: Paso[][];
  extras: ExtrasSpot;
}

export const kMaximoSpots = 50;

function leerPasos(valor: unknown, posiciones: Posicion[]): Paso[][] | null {
  if (!Array.isArray(valor) || valor.length < 1 || valor.length > 4) return null;
  const calles: Paso[][] = [];
  for (const calle of valor) {
    if (!Array.isArray(calle) || calle.length > 40) return null;
    const pasos: Paso[] = [];
    for (const paso of calle) {
      if (!esObjeto(paso) || !entre(posiciones)(paso.posicion) || !entre(kLetras)(paso.letra)) return null;
      pasos.push({ posicion: paso.posicion, letra: paso.letra });
    }
    calles.push(pasos);
  }
  return calles;
}

function leerExtras(valor: unknown): ExtrasSpot {
  const extras = extrasPorDefecto();
  if (!esObjeto(valor)) return extras;
  lista(valor.tamanos, 4).forEach((codigo, t) => {
    extras.tamanos[t] = tramosDeCalle(t).some((x) => x.codigo === codigo) ? (codigo as string) : null;
  });
  lista(valor.fuerzas, 3).forEach((valores, i) => {
    extras.fuerzas[i] = unicos(lista(valores), entre(kValoresFuerza));
  });
  return extras;
}

export function leerSpotAsistente(valor: unknown): SpotAsistente | null {
  if (!esObjeto(valor) || typeof valor.nombre !== "string") return null;
  const nombre = cortar(valor.nombre.trim(), 60);
  const jugadores = valor.jugadores;
  if (nombre === "" || !Number.isInteger(jugadores) || (jugadores as number) < 2 || (jugadores as number) > 9) {
    return null;
  }
  const posiciones = posicionesMesa(jugadores as number);
  if (!entre(posiciones)(valor.heroe)) return null;
  const pasos = leerPasos(valor.pasos, posiciones);
  if (!pasos) return null;
  return { nombre, jugadores: jugadores as number, heroe: valor.heroe, pasos, extras: leerExtras(valor.extras) };
}

export const spotsGuardados = listaGuardada("talvex-tracker.spots-asistente.v1", (valor) =>
  listaConNombres(valor, leerSpotAsistente, kMaximoSpots),
);

export function guardarSpotAsistente(spot: SpotAsistente): boolean {
  const leido = leerSpotAsistente(spot);
  if (!leido) return false;
  const resto = spotsGuardados.leer().filter((s) => s.nombre !== leido.nombre);
  if (resto.length >= kMaximoSpots) return false;
  spotsGuardados.escribir([...resto, leido]);
  return true;
}

export function borrarSpotAsistente(nombre: string): void {
  borrarConNombre(spotsGuardados, nombre);
}

// A preflop call before any raise of that street reads "Limp" on its button.
export function esLimp(calle: number, pasosCalle: readonly Paso[], letra: Letra): boolean {
  return calle === 0 && letra === "C" && !pasosCalle.some((p) => p.letra === "R");
}

// Undo takes back the current street's last step, or the street itself when it has none.
export function deshacerPaso(pasos: readonly (readonly Paso[])[]): Paso[][] {
  const copia = pasos.map((c) => [...c]);
  const ultima = copia[copia.length - 1];
  if (ultima && ultima.length > 0) ultima.pop();
  else if (copia.length > 1) copia.pop();
  return copia;
}

export const puedeDeshacer = (pasos: readonly (readonly Paso[])[]) => pasos.length > 1 || (pasos[0]?.length ?? 0) > 0;

// Hero's size can be chosen on the streets where he bets or raises.
export function heroeApuesta(pasosCalle: readonly Paso[], heroe: Posicion): boolean {
  return pasosCalle.some((p) => p.posicion === heroe && (p.letra === "B" || p.letra === "R"));
}
