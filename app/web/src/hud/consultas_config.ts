// Questions asked of a design: which layout serves a table, which codes it shows, whether a block or cell is
// shown for a player.
import type { ContextoHud } from "./contexto_hud";
import {
  type Celda,
  type CondicionesHud,
  type ConfigHud,
  type Disposicion,
  esCodigoGeneral,
  kMaxCodigosHud,
  kMaxPropiasHud,
  kPrefijoPropia,
  type MesaHud,
} from "./modelo";

function mesaPara(jugadores: number): MesaHud {
  if (jugadores <= 2) return "hu";
  if (jugadores === 3) return "3max";
  if (jugadores <= 6) return "6max";
  return "9max";
}

export function elegirDisposicion(config: ConfigHud, jugadores: number): Disposicion {
  const mesa = mesaPara(jugadores);
  const d = config.disposiciones;
  return (
    d.find((x) => x.mesa === mesa) ??
    d.find((x) => x.mesa === "todas") ??
    d.find((x) => x.mesa !== "popup") ??
    d[0]
  );
}

export function disposicionesPopup(config: ConfigHud): Disposicion[] {
  return config.disposiciones.filter((d) => d.mesa === "popup");
}

export function disposicionPopup(config: ConfigHud, id: string): Disposicion | undefined {
  return id === "" ? undefined : disposicionesPopup(config).find((d) => d.id === id);
}

export function sinPopups(config: ConfigHud): ConfigHud {
  return { ...config, disposiciones: config.disposiciones.filter((d) => d.mesa !== "popup") };
}

export function soloDisposicion(config: ConfigHud, disposicion: Disposicion): ConfigHud {
  return { ...config, disposiciones: [{ ...disposicion, mesa: "todas" }] };
}

function* celdas(config: ConfigHud): Generator<Celda> {
  for (const d of config.disposiciones) {
    for (const b of d.bloques) {
      for (const fila of b.filas) yield* fila;
    }
  }
}

function codigosStat(config: ConfigHud): string[] {
  const codigos: string[] = [];
  for (const c of celdas(config)) if (c.tipo === "stat" && c.codigo !== undefined) codigos.push(c.codigo);
  return codigos;
}

// Catalogue codes only: neither the general codes nor custom statistics.
export function codigosHud(config: ConfigHud): string[] {
  const codigos = codigosStat(config).filter((c) => !esCodigoGeneral(c) && !c.startsWith(kPrefijoPropia));
  return [...new Set(codigos)].slice(0, kMaxCodigosHud);
}

export function propiasHud(config: ConfigHud): string[] {
  const ids = codigosStat(config)
    .filter((c) => c.startsWith(kPrefijoPropia))
    .map((c) => c.slice(kPrefijoPropia.length));
  return [...new Set(ids)].slice(0, kMaxPropiasHud);
}

export function cumpleCondiciones(condiciones: CondicionesHud | null, contexto: ContextoHud): boolean {
  if (condiciones === null) return true;
  const c = condiciones;
  const x = contexto;
  if (c.quien === "heroe" && !x.esHeroe) return false;
  if (c.quien === "rivales" && x.esHeroe) return false;
  if (c.posiciones.length > 0 && (x.posicion === null || !c.posiciones.includes(x.posicion))) return false;
  if (c.misPosiciones.length > 0 && (x.posicionHeroe === null || !c.misPosiciones.includes(x.posicionHeroe))) {
    return false;
  }
  if (c.manosMin !== null && x.manos < c.manosMin) return false;
  if (c.manosMax !== null && x.manos > c.manosMax) return false;
  if (c.stackMin !== null && (x.stackBb === null || x.stackBb < c.stackMin)) return false;
  if (c.stackMax !== null && (x.stackBb === null || x.stackBb >= c.stackMax)) return false;
  return !(c.ocultarReplayer && x.enReplayer);
}

export function seMuestraA(config: ConfigHud, esHeroe: boolean): boolean {
  return config.mostrar === "todos" || (config.mostrar === "heroe") === esHeroe;
}
