// Fetching the numbers a HUD shows: rows of exactly the codes the design needs, the counters of its custom
// statistics and the values of its formulas, kept a short while so that redrawing a table asks nothing again.
import { CacheLru } from "../comun/cache_lru";
import type { EstadisticaPropia } from "../filtros/consultas";
import { type FiltroEditable, filtroPorDefecto } from "../filtros/filtro";
import { codigosHud, elegirDisposicion, propiasHud, sinPopups, soloDisposicion } from "./consultas_config";
import { copiarFila, type DatosHud, type FilaHud, type Par } from "./fila_hud";
import { type ConfigHud, type Disposicion, kMaxCodigosHud } from "./modelo";
import type { FiltroHudDto, ModoHud } from "./opciones";

export const kMaxJugadoresHud = 10;
export const kMaxPropiasContadas = 250;
const kTamanoCache = 300;
const kConjuntosPropias = 4;

// A custom statistic as the HUD uses it: by filters (its two filters) or by formula.
export interface PropiaHud {
  id: string;
  tipo: "filtros" | "formula";
  formula: string;
  oportunidad: FiltroEditable;
  hecho: FiltroEditable;
}

// Everything the fetch takes from the rest of the pages. The application builds one with the back-end commands,
// the game mode, the user's custom statistics and the window's compiled formulas; tests give fakes.
export interface FuentesHud {
  estadisticasHud(jugadores: string[], codigos: string[], modo: ModoHud, filtro: FiltroHudDto | null): Promise<unknown>;
  // Sent with the application's current mode.
  informePropias(filtro: FiltroEditable, agrupacion: string, propias: EstadisticaPropia[]): Promise<unknown>;
  // The application's current game mode.
  modoActual(): ModoHud;
  propias(): ReadonlyMap<string, PropiaHud>;
  // Compiles the formula texts not yet compiled in this window.
  analizarPendientes(textos: string[]): Promise<void>;
  // The catalogue codes a compiled formula reads through its counters.
  codigosDeFormula(texto: string): string[];
  // Custom statistics a formula refers to by id.
  idsReferenciados(texto: string): string[];
  // A formula's value over a completed row and the requested codes.
  valorFormula(texto: string, fila: FilaHud, codigos: readonly string[]): number | null;
  ahora(): number;
  // Registers the notice of an import reaching the phase "guardado", after which every cached number is stale.
  alGuardarImportacion(aviso: () => void): void;
}

interface ContadoresPropias {
  pares: Par[];
  torneos: number;
}

function filasDe(respuesta: unknown): FilaHud[] {
  return Array.isArray(respuesta) ? (respuesta as FilaHud[]) : [];
}

function unicos(lista: Iterable<string>, maximo: number): string[] {
  return [...new Set(lista)].slice(0, maximo);
}

export function crearDatosHud(fuentes: FuentesHud) {
  const reloj = () => fuentes.ahora();
  // A player with no hands is kept as null, so he is not asked for again.
  const filas = new CacheLru<FilaHud | null>(kTamanoCache, undefined, reloj);
  const contadores = new CacheLru<CacheLru<ContadoresPropias>>(kConjuntosPropias, Infinity, reloj);

  function limpiarCachesHud(): void {
    filas.clear();
    contadores.clear();
  }
  fuentes.alGuardarImportacion(limpiarCachesHud);

  async function pedirFilas(
    jugadores: string[],
    codigos: string[],
    filtros: ReadonlyMap<string, FiltroHudDto>,
    modo: ModoHud,
  ): Promise<Map<string, FilaHud>> {
    const halladas = new Map<string, FilaHud>();
    const grupos = new Map<string, { filtro: FiltroHudDto | null; jugadores: string[] }>();
    // The mode sent is part of the key: after a mode switch a player's other-mode row is not his row.
    const clave = (j: string) => JSON.stringify([j, filtros.get(j) ?? null, modo, codigos]);
    for (const jugador of jugadores) {
      const guardada = filas.get(clave(jugador));
      if (guardada !== undefined) {
        if (guardada) halladas.set(jugador, guardada);
        continue;
      }
      const filtro = filtros.get(jugador) ?? null;
      const grupo = JSON.stringify(filtro);
      const g = grupos.get(grupo) ?? { filtro, jugadores: [] };
      g.jugadores.push(jugador);
      grupos.set(grupo, g);
    }
    const respuestas = await Promise.allSettled(
      [...grupos.values()].map(async (g) => {
        const respuesta = filasDe(await fuentes.estadisticasHud(g.jugadores, codigos, modo, g.filtro));
        const porJugador = new Map(respuesta.map((f) => [f.jugador, f]));
        for (const jugador of g.jugadores) {
          const fila = porJugador.get(jugador);
          filas.set(clave(jugador), fila ?? null);
          if (fila) halladas.set(jugador, fila);
        }
      }),
    );
    const fallo = respuestas.find((r) => r.status === "rejected");
    if (fallo) throw fallo.reason;
    return halladas;
  }

  async function contadoresDe(
    jugador: string,
    filtro: FiltroHudDto | undefined,
    definiciones: PropiaHud[],
  ): Promise<ContadoresPropias | undefined> {
    const conjunto = JSON.stringify(definiciones.map((d) => [d.id, d.oportunidad, d.hecho]));
    let cache = contadores.get(conjunto);
    if (!cache) {
      cache = new CacheLru<ContadoresPropias>(kTamanoCache, undefined, reloj);
      contadores.set(conjunto, cache);
    }
    const jugadoresMesa = filtro?.jugadoresMesa ?? [];
    const desdeUtc = filtro?.desdeUtc ?? null;
    // The request carries the application's mode, so the key does too.
    const clave = JSON.stringify([jugador, jugadoresMesa, desdeUtc, fuentes.modoActual()]);
    const guardados = cache.get(clave);
    if (guardados) return guardados;
    let respuesta: unknown;
    try {
      respuesta = await fuentes.informePropias(
        { ...filtroPorDefecto(jugador), jugadoresMesa: [...jugadoresMesa], desdeUtc },
        "total",
        definiciones.map(({ oportunidad, hecho }) => ({ oportunidad, hecho })),
      );
    } catch {
      // Without counters the custom cells show no value; nothing is kept, so the next draw asks again.
      return undefined;
    }
    const total = (Array.isArray(respuesta) ? respuesta.at(-1) : undefined) as
      | { contadores?: Par[]; torneos?: number }
      | undefined;
    const nuevos: ContadoresPropias = {
      pares: definiciones.map((_, i): Par => total?.contadores?.[i] ?? [0, 0]),
      torneos: total?.torneos ?? 0,
    };
    cache.set(clave, nuevos);
    return nuevos;
  }

  async function datosHud(
    jugadores: readonly string[],
    config: ConfigHud,
    filtros: ReadonlyMap<string, FiltroHudDto>,
    modo?: ModoHud | null,
    enMesa?: number | null,
  ): Promise<DatosHud> {
    const reducido =
      enMesa === undefined || enMesa === null
        ? sinPopups(config)
        : { ...config, disposiciones: [elegirDisposicion(config, enMesa)] };
    const todas = fuentes.propias();
    const mostradas = propiasHud(reducido)
      .map((id) => todas.get(id))
      .filter((p): p is PropiaHud => p !== undefined);
    const formulas = mostradas.filter((p) => p.tipo === "formula");
    try {
      await fuentes.analizarPendientes(formulas.map((p) => p.formula));
    } catch {
      // Formulas that did not compile show no value.
    }
    const codigos = unicos(
      [...codigosHud(reducido), ...formulas.flatMap((p) => fuentes.codigosDeFormula(p.formula))],
      kMaxCodigosHud,
    );
    const referidas = formulas.flatMap((p) => fuentes.idsReferenciados(p.formula));
    const definiciones = unicos(
      [...mostradas.filter((p) => p.tipo === "filtros").map((p) => p.id), ...referidas],
      Infinity,
    )
      .map((id) => todas.get(id))
      .filter((p): p is PropiaHud => p?.tipo === "filtros")
      .slice(0, kMaxPropiasContadas);

    const servidos = jugadores.slice(0, kMaxJugadoresHud);
    const halladas = await pedirFilas(servidos, codigos, filtros, modo ?? fuentes.modoActual());
    const datos = new Map<string, FilaHud>();
    for (const [jugador, fila] of halladas) datos.set(jugador, copiarFila(fila));

    if (definiciones.length > 0 || formulas.length > 0) {
      await Promise.all(
        [...datos].map(async ([jugador, fila]) => {
          const propios = await contadoresDe(jugador, filtros.get(jugador), definiciones);
          fila.propias = Object.fromEntries(definiciones.map((d, i): [string, Par] => [d.id, propios?.pares[i] ?? [0, 0]]));
          fila.torneos = propios?.torneos ?? 0;
          fila.formulas = Object.fromEntries(
            formulas.map((p) => [p.id, fuentes.valorFormula(p.formula, fila, codigos)]),
          );
        }),
      );
    }
    return { codigos, datos };
  }

  async function datosPopupHud(
    jugador: string,
    config: ConfigHud,
    popup: Disposicion,
    filtro: FiltroHudDto | null | undefined,
    modo?: ModoHud | null,
  ): Promise<{ codigos: string[]; fila: FilaHud | undefined }> {
    const filtros = new Map(filtro ? [[jugador, filtro]] : []);
    const { codigos, datos } = await datosHud([jugador], soloDisposicion(config, popup), filtros, modo);
    return { codigos, fila: datos.get(jugador) };
  }

  return { datosHud, datosPopupHud, limpiarCachesHud };
}

export type DatosHudPagina = ReturnType<typeof crearDatosHud>;
