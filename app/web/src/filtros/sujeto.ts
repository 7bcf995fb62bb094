// The subject selector's rules: its entries, the entry that shows the current subject, and what choosing one
// does to the filter's subject (player, alias, group).
import type { Alias } from "./datos_base";
import { copiarGrupo, type GrupoJugadores } from "./grupos_jugadores";

export interface Sujeto {
  jugador: string;
  alias: number | null;
  grupo: GrupoJugadores | null;
}

export type EntradaSujeto =
  | { valor: "yo"; clave: "cabecera.yo" | "cabecera.yoAlias"; parametros: Record<string, string> }
  | { valor: `alias:${number}`; clave: "cabecera.alias"; parametros: { alias: string } }
  | { valor: "otro"; clave: "cabecera.otro"; parametros: Record<string, never> }
  | { valor: `guardado:${number}`; clave: "cabecera.grupoGuardado"; parametros: { grupo: string } }
  | { valor: "grupo"; clave: "cabecera.grupo"; parametros: Record<string, never> }
  | { valor: "gestionar"; clave: "cabecera.gestionarAlias"; parametros: Record<string, never> };

export interface ContextoSujeto {
  heroe: string | null;
  // The user's own alias, when the preference names one that exists.
  aliasPropio: Alias | null;
  aliases: readonly Alias[];
  gruposGuardados: readonly GrupoJugadores[];
  // Player groups are offered only where the views take them (statistics and summaries).
  conGrupos: boolean;
  // The index of the saved group equal to a group (after normalisation), or -1.
  guardadoIgual: (grupo: GrupoJugadores) => number;
}

// A base whose hands name no hero, and no own alias: there is no "Tú" to offer.
export function entradasSujeto(c: ContextoSujeto): EntradaSujeto[] {
  const entradas: EntradaSujeto[] = [];
  if (c.aliasPropio) entradas.push({ valor: "yo", clave: "cabecera.yoAlias", parametros: { alias: c.aliasPropio.nombre } });
  else if (c.heroe !== null) entradas.push({ valor: "yo", clave: "cabecera.yo", parametros: { nick: c.heroe } });
  for (const a of c.aliases) {
    if (a.id !== c.aliasPropio?.id) entradas.push({ valor: `alias:${a.id}`, clave: "cabecera.alias", parametros: { alias: a.nombre } });
  }
  entradas.push({ valor: "otro", clave: "cabecera.otro", parametros: {} });
  if (c.conGrupos) {
    c.gruposGuardados.forEach((g, i) =>
      entradas.push({ valor: `guardado:${i}`, clave: "cabecera.grupoGuardado", parametros: { grupo: g.nombre } }),
    );
    entradas.push({ valor: "grupo", clave: "cabecera.grupo", parametros: {} });
  }
  entradas.push({ valor: "gestionar", clave: "cabecera.gestionarAlias", parametros: {} });
  return entradas;
}

export function entradaActual(s: Sujeto, c: ContextoSujeto): EntradaSujeto["valor"] {
  if (s.grupo) {
    const i = c.guardadoIgual(s.grupo);
    return i >= 0 ? `guardado:${i}` : "grupo";
  }
  if (s.alias !== null) return s.alias === c.aliasPropio?.id ? "yo" : `alias:${s.alias}`;
  return s.jugador !== "" && s.jugador === c.heroe && !c.aliasPropio ? "yo" : "otro";
}

export type EleccionSujeto =
  | { sujeto: Sujeto }
  | { abrir: "grupo" }
  | { abrir: "alias"; alias: number | null };

// Someone whose data can be shown: a player's nick, an alias or a group.
export function haySujeto(s: Sujeto): boolean {
  return s.jugador.trim() !== "" || s.alias !== null || s.grupo !== null;
}

export function elegirSujeto(valor: string, s: Sujeto, c: ContextoSujeto): EleccionSujeto | null {
  if (valor === "yo") {
    if (!c.aliasPropio && c.heroe === null) return null;
    const propio = c.aliasPropio;
    return { sujeto: { grupo: null, alias: propio ? propio.id : null, jugador: propio ? "" : (c.heroe ?? "") } };
  }
  if (valor === "otro") {
    const esHeroe = s.jugador !== "" && s.jugador === c.heroe;
    return { sujeto: { grupo: null, alias: null, jugador: esHeroe ? "" : s.jugador } };
  }
  if (valor === "grupo") return { abrir: "grupo" };
  if (valor === "gestionar") return { abrir: "alias", alias: s.alias };
  const alias = /^alias:(-?\d+)$/.exec(valor);
  if (alias) return { sujeto: { ...s, grupo: null, alias: Number(alias[1]) } };
  const guardado = /^guardado:(\d+)$/.exec(valor);
  const grupo = guardado ? c.gruposGuardados[Number(guardado[1])] : undefined;
  if (grupo) return { sujeto: { ...s, alias: null, grupo: copiarGrupo(grupo) } };
  return null;
}

// The user's own alias: the one the preference names, when it exists and has accounts (one of none would make
// "Tú" nobody).
export function aliasPropioDe(aliases: readonly Alias[], id: number | null): Alias | null {
  return aliases.find((a) => a.id === id && a.miembros.length > 0) ?? null;
}

// The subject once the user's own alias changed from `antes` to `despues` (ticked, unticked, deleted): one that
// was "Tú" stays "Tú", now the new alias or the hero's nick; any other stays as it is.
export function sujetoTrasAliasPropio(s: Sujeto, heroe: string | null, antes: Alias | null, despues: Alias | null): Sujeto {
  if (s.grupo !== null || antes?.id === despues?.id) return s;
  const eraYo = antes ? s.alias === antes.id : s.alias === null && s.jugador !== "" && s.jugador === heroe;
  if (!eraYo) return s;
  return despues ? { ...s, jugador: "", alias: despues.id } : { ...s, jugador: heroe ?? "", alias: null };
}

// Where there is no subject yet: the user's own alias, else the hero's nick when known.
export function sujetoPorDefecto(s: Sujeto, heroe: string | null, aliasPropio: Alias | null): Sujeto {
  if (s.jugador !== "" || s.alias !== null || s.grupo !== null) return s;
  if (aliasPropio) return { ...s, alias: aliasPropio.id };
  return heroe ? { ...s, jugador: heroe } : s;
}

// The nicks offered under the nick box: those the accounts found hold, once each (a nick may play in several
// rooms), in the order found (most hands first), without the one already typed.
export function nicksSugeridos(cuentas: readonly { jugador: string }[], escrito: string, maximo: number): string[] {
  const nicks: string[] = [];
  for (const { jugador } of cuentas) {
    if (nicks.length === maximo) break;
    if (jugador !== escrito && !nicks.includes(jugador)) nicks.push(jugador);
  }
  return nicks;
}
