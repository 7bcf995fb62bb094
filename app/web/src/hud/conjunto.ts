// The HUD set: up to 20 HUDs, the one in use and the HUD options, one value in the settings store. Every window
// keeps it in one signal, reloaded whenever another window writes the key, so every view redraws on any change.
import { signal } from "@preact/signals";

import { claveAjuste, leerTexto } from "../comun/clave_ajuste";
import { cortar, esObjeto } from "../comun/lectura";
import { idsReferenciados } from "../estadisticas/formulas";
import { api } from "../nucleo/api";
import { alFallarEscritura, almacenEspejo } from "../nucleo/espejo";
import { traducir } from "../textos";
import { elegirDisposicion, propiasHud } from "./consultas_config";
import { enteroEntre, esId } from "./lectura";
import type { Bloque, ConfigHud } from "./modelo";
import { normalizarConfigHud } from "./normalizar_config";
import {
  type FiltroHudDto,
  filtroDatosHud,
  type MesaParaRegla,
  type ModoHud,
  normalizarOpcionesHud,
  type OpcionesHud,
  opcionesPorDefecto,
  reglaParaMesa,
} from "./opciones";
import { plantillaHud } from "./plantillas";

export const kClaveHuds = "talvex-tracker.huds.v1";
// An older format holding a single design; read only while the set has never been written.
export const kClaveHudAntiguo = "talvex-tracker.hud.v1";
export const kMaxHuds = 20;
const kLargoNombre = 40;
const kIdInicial = "principal";

export interface HudGuardado {
  id: string;
  nombre: string;
  config: ConfigHud;
}

export interface VsHeroe {
  alLado: number;
  sustituir: number;
}

export interface ConjuntoHuds {
  huds: HudGuardado[];
  activo: string;
  enReplayer: boolean;
  opciones: OpcionesHud;
  vsHeroe: VsHeroe;
  popupAuto: boolean;
  enVivo: boolean;
}

function nombrePorDefecto(): string {
  return traducir("hud.nombrePorDefecto");
}

function conjuntoInicial(config: ConfigHud = plantillaHud("basico"), enReplayer = true): ConjuntoHuds {
  return {
    huds: [{ id: kIdInicial, nombre: nombrePorDefecto(), config }],
    activo: kIdInicial,
    enReplayer,
    opciones: opcionesPorDefecto(),
    vsHeroe: { alLado: 0, sustituir: 0 },
    popupAuto: true,
    enVivo: false,
  };
}

function normalizarHuds(valor: unknown): HudGuardado[] {
  const huds: HudGuardado[] = [];
  const vistos = new Set<string>();
  for (const hud of Array.isArray(valor) ? valor.slice(0, kMaxHuds) : []) {
    if (!esObjeto(hud) || !esId(hud.id) || vistos.has(hud.id)) continue;
    vistos.add(hud.id);
    const nombre = typeof hud.nombre === "string" ? cortar(hud.nombre, kLargoNombre).trim() : "";
    huds.push({ id: hud.id, nombre: nombre || nombrePorDefecto(), config: normalizarConfigHud(hud.config) });
  }
  return huds.length > 0 ? huds : conjuntoInicial().huds;
}

function normalizarVsHeroe(valor: unknown): VsHeroe {
  const v = esObjeto(valor) ? valor : {};
  return { alLado: enteroEntre(v.alLado, 0, 10_000) ?? 0, sustituir: enteroEntre(v.sustituir, 0, 10_000) ?? 0 };
}

// The set's reader; saving passes the page's own set through it too.
export function normalizarConjuntoHuds(valor: unknown): ConjuntoHuds {
  const c = esObjeto(valor) ? valor : {};
  const huds = normalizarHuds(c.huds);
  const ids = huds.map((h) => h.id);
  return {
    huds,
    activo: typeof c.activo === "string" && ids.includes(c.activo) ? c.activo : ids[0],
    enReplayer: c.enReplayer !== false,
    opciones: normalizarOpcionesHud(c.opciones, ids),
    vsHeroe: normalizarVsHeroe(c.vsHeroe),
    popupAuto: c.popupAuto !== false,
    enVivo: c.enVivo === true,
  };
}

// `texto` of the set's key and `antiguo` of the older key, as the store holds them. A set's text that is not JSON
// gives the defaults: the older key is read only while the set has no text at all.
export function leerConjuntoHuds(texto: string | null, antiguo: string | null): ConjuntoHuds {
  if (texto !== null) return normalizarConjuntoHuds(leerTexto(texto));
  const viejo = leerTexto(antiguo);
  if (viejo === undefined) return conjuntoInicial();
  return conjuntoInicial(normalizarConfigHud(viejo), !(esObjeto(viejo) && viejo.enReplayer === false));
}

const claveHuds = claveAjuste(kClaveHuds, normalizarConjuntoHuds);

export const conjuntoHuds = signal<ConjuntoHuds>(conjuntoInicial());
// The last refused write of the set, as the back end worded it; cleared by the next change.
export const errorGuardadoHuds = signal<string | null>(null);

export function cargarConjuntoHuds(): void {
  conjuntoHuds.value = leerConjuntoHuds(almacenEspejo.getItem(kClaveHuds), almacenEspejo.getItem(kClaveHudAntiguo));
}

export function guardarConjuntoHuds(conjunto: ConjuntoHuds = conjuntoHuds.value): void {
  const normal = normalizarConjuntoHuds(conjunto);
  conjuntoHuds.value = normal;
  errorGuardadoHuds.value = null;
  claveHuds.guardar(normal);
}

let siguiendo = false;

// Loads the set and follows other windows' writes of it. Once per page; later calls only reload.
export function iniciarConjuntoHuds(): void {
  cargarConjuntoHuds();
  if (siguiendo) return;
  siguiendo = true;
  // A change made elsewhere is a write of the set (nothing removes it), after which the older key no longer counts.
  claveHuds.seguir((conjunto) => {
    conjuntoHuds.value = conjunto;
  });
  alFallarEscritura((clave, detalle) => {
    if (clave === kClaveHuds) errorGuardadoHuds.value = detalle;
  });
}

// Every change works on a copy of the set and ends with a save.
function cambiar(cambio: (c: ConjuntoHuds) => void): void {
  const copia = structuredClone(conjuntoHuds.value);
  cambio(copia);
  guardarConjuntoHuds(copia);
}

function nuevoIdConjunto(usados: readonly HudGuardado[]): string {
  for (;;) {
    const id = Math.random().toString(36).slice(2, 12) || "h";
    if (!usados.some((h) => h.id === id)) return id;
  }
}

export function crearHud(nombre: string, plantilla = "basico"): string | undefined {
  if (conjuntoHuds.value.huds.length >= kMaxHuds) return undefined;
  const id = nuevoIdConjunto(conjuntoHuds.value.huds);
  cambiar((c) => c.huds.push({ id, nombre, config: plantillaHud(plantilla) }));
  return id;
}

export function duplicarHud(id: string): string | undefined {
  const original = buscarHud(id);
  if (!original || conjuntoHuds.value.huds.length >= kMaxHuds) return undefined;
  const nuevo = nuevoIdConjunto(conjuntoHuds.value.huds);
  const nombre = traducir("hud.copiaDe", { nombre: original.nombre });
  cambiar((c) => c.huds.push({ id: nuevo, nombre, config: structuredClone(original.config) }));
  return nuevo;
}

export function borrarHud(id: string): void {
  if (conjuntoHuds.value.huds.length <= 1 || !buscarHud(id)) return;
  cambiar((c) => {
    c.huds = c.huds.filter((h) => h.id !== id);
  });
}

export function renombrarHud(id: string, nombre: string): void {
  const limpio = nombre.trim();
  if (limpio === "" || !buscarHud(id)) return;
  cambiar((c) => {
    const hud = c.huds.find((h) => h.id === id);
    if (hud) hud.nombre = limpio;
  });
}

export function guardarConfigHud(id: string, config: unknown): void {
  if (!buscarHud(id)) return;
  cambiar((c) => {
    const hud = c.huds.find((h) => h.id === id);
    if (hud) hud.config = normalizarConfigHud(config);
  });
}

export function usarHud(id: string): void {
  if (!buscarHud(id)) return;
  cambiar((c) => {
    c.activo = id;
  });
}

export function alternarHudReplayer(): void {
  cambiar((c) => {
    c.enReplayer = !c.enReplayer;
  });
}

export function fijarPopupAuto(si: boolean): void {
  cambiar((c) => {
    c.popupAuto = si;
  });
}

export function fijarOpcionesHud(opciones: OpcionesHud, vsHeroe?: VsHeroe): void {
  cambiar((c) => {
    c.opciones = structuredClone(opciones);
    if (vsHeroe) c.vsHeroe = { ...vsHeroe };
  });
}

// The back end's refusal reaches the caller unchanged and the flag stays as it was.
export async function fijarHudVivo(si: boolean): Promise<void> {
  await api.activarHudVivo(si);
  cambiar((c) => {
    c.enVivo = si;
  });
}

export async function rearmarHudVivo(): Promise<void> {
  if (!conjuntoHuds.value.enVivo) return;
  try {
    await api.activarHudVivo(true);
  } catch {
    // Still locked: the flag stays, so the HUD comes back once the rooms allow it.
  }
}

export function buscarHud(id: string): HudGuardado | undefined {
  return conjuntoHuds.value.huds.find((h) => h.id === id);
}

export function configEnUso(): ConfigHud {
  const c = conjuntoHuds.value;
  return (buscarHud(c.activo) ?? c.huds[0])?.config ?? plantillaHud("basico");
}

export function hudParaMesa(modo: ModoHud, mesa: MesaParaRegla): HudGuardado | undefined {
  const c = conjuntoHuds.value;
  const regla = reglaParaMesa(c.opciones[modo].reglas, mesa);
  return (regla !== undefined ? buscarHud(regla) : undefined) ?? buscarHud(c.activo) ?? c.huds[0];
}

export function configParaMesa(modo: ModoHud, mesa: MesaParaRegla): ConfigHud {
  return hudParaMesa(modo, mesa)?.config ?? configEnUso();
}

export function filtroHudParaMesa(
  modo: ModoHud,
  jugadores: number,
  stackBb: number | null,
  ahora: number = Date.now(),
): FiltroHudDto {
  return filtroDatosHud(conjuntoHuds.value.opciones[modo].filtros, jugadores, stackBb, ahora);
}

// The block of that id in the layout a table of that many players gets, in the set being changed.
function cambiarBloque(idHud: string, jugadores: number, idBloque: string, cambio: (b: Bloque) => void): void {
  const hud = buscarHud(idHud);
  if (!hud) return;
  const disposicion = elegirDisposicion(hud.config, jugadores);
  if (!disposicion?.bloques.some((b) => b.id === idBloque)) return;
  const indice = hud.config.disposiciones.indexOf(disposicion);
  cambiar((c) => {
    const copia = c.huds.find((h) => h.id === idHud)?.config.disposiciones[indice];
    const bloque = copia?.bloques.find((b) => b.id === idBloque);
    if (bloque) cambio(bloque);
  });
}

export function guardarSitioBloque(
  idHud: string,
  jugadores: number,
  idBloque: string,
  asiento: string,
  x: number,
  y: number,
): void {
  cambiarBloque(idHud, jugadores, idBloque, (b) => {
    b.asientos[asiento] = { x: Math.round(x), y: Math.round(y) };
  });
}

export function alternarBloqueOculto(
  idHud: string,
  jugadores: number,
  idBloque: string,
  asiento: string,
  ocultar: boolean,
): void {
  cambiarBloque(idHud, jugadores, idBloque, (b) => {
    b.ocultos = b.ocultos.filter((o) => o !== asiento);
    if (ocultar) b.ocultos.push(asiento);
  });
}

export function recolocarHud(id: string): void {
  if (!buscarHud(id)) return;
  cambiar((c) => {
    for (const d of c.huds.find((h) => h.id === id)?.config.disposiciones ?? []) {
      for (const b of d.bloques) {
        b.asientos = {};
        b.ocultos = [];
      }
    }
  });
}

export function tieneSitiosGuardados(config: ConfigHud): boolean {
  return config.disposiciones.some((d) =>
    d.bloques.some((b) => Object.keys(b.asientos).length > 0 || b.ocultos.length > 0),
  );
}

// What the set needs to know of a custom statistic to tell which ones its HUDs hold.
export interface PropiaDeHud {
  id: string;
  tipo: string;
  formula: string;
  deHud: boolean;
}

// Custom statistics that came with a HUD and that a HUD still uses, directly or through one formula that it
// shows, each with the name of the first such HUD.
export function propiasDeHuds(propias: readonly PropiaDeHud[]): Map<string, string> {
  const porId = new Map(propias.map((p) => [p.id, p]));
  const usos = new Map<string, string>();
  for (const hud of conjuntoHuds.value.huds) {
    const ids = new Set<string>();
    for (const id of propiasHud(hud.config)) {
      ids.add(id);
      const propia = porId.get(id);
      if (propia?.tipo === "formula") for (const ref of idsReferenciados(propia.formula)) ids.add(ref);
    }
    for (const id of ids) {
      if (porId.get(id)?.deHud && !usos.has(id)) usos.set(id, hud.nombre);
    }
  }
  return usos;
}
