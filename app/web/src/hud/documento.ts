// The HUD file: HUD designs and the custom statistics they show, written for `exportar_hud` and read back from the
// text `importar_hud` gives. An import adds everything or, at the first check that stops it, nothing.
import { cortar, esObjeto } from "../comun/lectura";
import { conReferidas, registroEntero } from "../estadisticas/documento_propias";
import {
  type EstadisticaPropia,
  importarPropias,
  leerPropiasDocumento,
  listaPropias,
} from "../estadisticas/propias";
import { api } from "../nucleo/api";
import { buscarHud, conjuntoHuds, guardarConjuntoHuds, type HudGuardado, kMaxHuds } from "./conjunto";
import { propiasHud } from "./consultas_config";
import { type ConfigHud, kPrefijoPropia } from "./modelo";
import { normalizarConfigHud } from "./normalizar_config";

export const kFormatoHud = "talvex-tracker-hud";
const kLargoNombre = 40;

export type ErrorImportarHud = "json" | "formato" | "version" | "vacio" | "huds" | "demasiados" | "propias";

export interface HudDocumento {
  nombre: string;
  config: ConfigHud;
}

export interface DocumentoHudLeido {
  huds: HudDocumento[];
  propias: EstadisticaPropia[];
}

export interface ResultadoImportarHud {
  huds: number;
  propiasNuevas: number;
  propiasReutilizadas: number;
}

// None when the set has no HUD of that id.
export function documentoHud(
  id: string,
  lista: readonly EstadisticaPropia[] = listaPropias.value,
  ahora = new Date(),
): string | undefined {
  const hud = buscarHud(id);
  if (!hud) return undefined;
  const documento = {
    formato: kFormatoHud,
    version: 1,
    exportado: ahora.toISOString(),
    huds: [{ nombre: hud.nombre, config: hud.config }],
    propias: conReferidas(propiasHud(hud.config), lista).map(registroEntero),
  };
  return JSON.stringify(documento, null, 1);
}

function leerHuds(valor: unknown): HudDocumento[] {
  const huds = Array.isArray(valor) ? valor.filter(esObjeto).slice(0, kMaxHuds) : [];
  return huds.map((h) => {
    const nombre = typeof h.nombre === "string" ? cortar(h.nombre.trim(), kLargoNombre) : "";
    return { nombre: nombre || "HUD", config: normalizarConfigHud(h.config) };
  });
}

export function leerDocumentoHud(texto: string): DocumentoHudLeido | ErrorImportarHud {
  let valor: unknown;
  try {
    valor = JSON.parse(texto);
  } catch {
    return "json";
  }
  // A version that is no number is a file this app never wrote, not one of a newer app.
  if (!esObjeto(valor) || valor.formato !== kFormatoHud || typeof valor.version !== "number") return "formato";
  if (!(valor.version <= 1)) return "version";
  const huds = leerHuds(valor.huds);
  if (huds.length === 0) return "vacio";
  const propias = leerPropiasDocumento(valor.propias);
  if (!propias) return "propias";
  return { huds, propias };
}

// The first name, from the one given and then with " (2)", " (3)"... after it, that no HUD of the set has; a long
// name gives way to the number, which the set's 40 characters would otherwise cut off.
function nombreLibre(nombre: string, huds: readonly HudGuardado[]): string {
  const usados = new Set(huds.map((h) => h.nombre));
  if (!usados.has(nombre)) return nombre;
  for (let n = 2; ; n++) {
    const sufijo = ` (${n})`;
    const candidato = cortar(nombre, kLargoNombre - sufijo.length).trimEnd() + sufijo;
    if (!usados.has(candidato)) return candidato;
  }
}

function cambiarCodigos(config: ConfigHud, mapa: ReadonlyMap<string, string>): ConfigHud {
  const copia = structuredClone(config);
  for (const d of copia.disposiciones) {
    for (const b of d.bloques) {
      for (const fila of b.filas) {
        for (const celda of fila) {
          if (celda.tipo !== "stat" || !celda.codigo?.startsWith(kPrefijoPropia)) continue;
          const nuevo = mapa.get(celda.codigo.slice(kPrefijoPropia.length));
          if (nuevo !== undefined) celda.codigo = kPrefijoPropia + nuevo;
        }
      }
    }
  }
  return copia;
}

function idLibre(usados: Set<string>): string {
  for (;;) {
    const id = Math.random().toString(36).slice(2, 12) || "h";
    if (!usados.has(id)) return id;
  }
}

export function importarDocumentoHud(texto: string): ResultadoImportarHud | { error: ErrorImportarHud } {
  const leido = leerDocumentoHud(texto);
  if (typeof leido === "string") return { error: leido };
  const conjunto = structuredClone(conjuntoHuds.value);
  // The set always keeps one HUD: a file that brings more than the rest of it can never come in, whatever
  // the user deletes.
  if (leido.huds.length > kMaxHuds - 1) return { error: "demasiados" };
  if (conjunto.huds.length + leido.huds.length > kMaxHuds) return { error: "huds" };
  // A statistic the user already had is reused and stays his: only those the import adds are the HUD's.
  let importadas: ReturnType<typeof importarPropias>;
  try {
    importadas = importarPropias(leido.propias, true, null);
  } catch {
    return { error: "propias" };
  }
  const usados = new Set(conjunto.huds.map((h) => h.id));
  for (const hud of leido.huds) {
    const id = idLibre(usados);
    usados.add(id);
    conjunto.huds.push({ id, nombre: nombreLibre(hud.nombre, conjunto.huds), config: cambiarCodigos(hud.config, importadas.mapa) });
  }
  guardarConjuntoHuds(conjunto);
  return { huds: leido.huds.length, propiasNuevas: importadas.nuevas, propiasReutilizadas: importadas.reutilizadas };
}

// The file the user picks, imported; null when he cancels. The back end's refusals reach the caller unchanged.
export async function importarHudDeArchivo(
  pedir: () => Promise<unknown> = api.importarHud,
): Promise<ResultadoImportarHud | { error: ErrorImportarHud } | null> {
  const texto = await pedir();
  if (texto === null || texto === undefined) return null;
  return importarDocumentoHud(typeof texto === "string" ? texto : JSON.stringify(texto));
}
