import { describe, expect, it } from "vitest";

import type { Alias } from "../../../src/filtros/datos_base";
import type { GrupoJugadores } from "../../../src/filtros/grupos_jugadores";
import {
  aliasPropioDe,
  type ContextoSujeto,
  elegirSujeto,
  entradaActual,
  nicksSugeridos,
  entradasSujeto,
  haySujeto,
  type Sujeto,
  sujetoPorDefecto,
  sujetoTrasAliasPropio,
} from "../../../src/filtros/sujeto";

const alias = (id: number, nombre: string): Alias => ({ id, nombre, miembros: [] });
const grupo = (nombre: string, minManos = 100): GrupoJugadores => ({
  nombre,
  minManos,
  excluirHeroes: false,
  soloHeroes: false,
  rangos: [],
});
const kAlias = [alias(1, "Yo"), alias(2, "Rival")];
const kGrupos = [grupo("Regs"), grupo("Fish", 50)];

function contexto(o: Partial<ContextoSujeto> = {}): ContextoSujeto {
  return {
    heroe: "Heroe",
    aliasPropio: null,
    aliases: kAlias,
    gruposGuardados: kGrupos,
    conGrupos: true,
    guardadoIgual: (g) => kGrupos.findIndex((k) => k.nombre === g.nombre && k.minManos === g.minManos),
    ...o,
  };
}
const s = (jugador: string, alias: number | null = null, grupo: GrupoJugadores | null = null): Sujeto => ({
  jugador,
  alias,
  grupo,
});

describe("the subject selector's entries", () => {
  it("lists the user, the other aliases, another player, the groups and the alias manager", () => {
    const textos = (c: ContextoSujeto) => entradasSujeto(c).map((e) => [e.valor, e.clave, e.parametros]);
    expect(textos(contexto())).toEqual([
      ["yo", "cabecera.yo", { nick: "Heroe" }],
      ["alias:1", "cabecera.alias", { alias: "Yo" }],
      ["alias:2", "cabecera.alias", { alias: "Rival" }],
      ["otro", "cabecera.otro", {}],
      ["guardado:0", "cabecera.grupoGuardado", { grupo: "Regs" }],
      ["guardado:1", "cabecera.grupoGuardado", { grupo: "Fish" }],
      ["grupo", "cabecera.grupo", {}],
      ["gestionar", "cabecera.gestionarAlias", {}],
    ]);
    expect(textos(contexto({ aliasPropio: kAlias[0], conGrupos: false }))).toEqual([
      ["yo", "cabecera.yoAlias", { alias: "Yo" }],
      ["alias:2", "cabecera.alias", { alias: "Rival" }],
      ["otro", "cabecera.otro", {}],
      ["gestionar", "cabecera.gestionarAlias", {}],
    ]);
    // A base whose hands name no hero: no "Tú" without a nick, unless an own alias is the user.
    expect(textos(contexto({ heroe: null, conGrupos: false }))).toEqual([
      ["alias:1", "cabecera.alias", { alias: "Yo" }],
      ["alias:2", "cabecera.alias", { alias: "Rival" }],
      ["otro", "cabecera.otro", {}],
      ["gestionar", "cabecera.gestionarAlias", {}],
    ]);
    expect(textos(contexto({ heroe: null, aliasPropio: kAlias[0], conGrupos: false }))[0]).toEqual(["yo", "cabecera.yoAlias", { alias: "Yo" }]);
  });

  it.each<[string, Sujeto, Partial<ContextoSujeto>, string]>([
    ["the hero", s("Heroe"), {}, "yo"],
    ["the hero with an own alias", s("Heroe"), { aliasPropio: kAlias[0] }, "otro"],
    ["another nick", s("Pepe"), {}, "otro"],
    ["no player", s(""), {}, "otro"],
    ["no player in a base without hero", s(""), { heroe: null }, "otro"],
    ["the own alias", s("", 1), { aliasPropio: kAlias[0] }, "yo"],
    ["another alias", s("", 2), { aliasPropio: kAlias[0] }, "alias:2"],
    ["a saved group", s("", 2, grupo("Fish", 50)), {}, "guardado:1"],
    ["a group like none saved", s("", null, grupo("Fish", 60)), {}, "grupo"],
  ])("%s shows as %s", (_caso, sujeto, c, valor) => {
    expect(entradaActual(sujeto, contexto(c))).toBe(valor);
  });
});

describe("choosing an entry", () => {
  it.each<[string, string, Sujeto, Partial<ContextoSujeto>, ReturnType<typeof elegirSujeto>]>([
    ["the user", "yo", s("Pepe", null, grupo("x")), {}, { sujeto: s("Heroe") }],
    ["the user with an own alias", "yo", s("Pepe"), { aliasPropio: kAlias[0] }, { sujeto: s("", 1) }],
    ["the user with no hero known, not offered", "yo", s("Pepe"), { heroe: null }, null],
    ["the user with no hero known but an own alias", "yo", s("Pepe"), { heroe: null, aliasPropio: kAlias[0] }, { sujeto: s("", 1) }],
    ["an alias", "alias:2", s("Pepe", null, grupo("x")), {}, { sujeto: s("Pepe", 2) }],
    ["another player from the hero", "otro", s("Heroe"), {}, { sujeto: s("") }],
    ["another player keeps a nick", "otro", s("Pepe", 2, grupo("x")), {}, { sujeto: s("Pepe") }],
    ["a saved group", "guardado:0", s("Pepe", 2), {}, { sujeto: s("Pepe", null, kGrupos[0]) }],
    ["the group dialog", "grupo", s("Pepe"), {}, { abrir: "grupo" }],
    ["the alias manager", "gestionar", s("", 2), {}, { abrir: "alias", alias: 2 }],
    ["an unknown entry", "guardado:9", s("Pepe"), {}, null],
  ])("%s", (_caso, valor, antes, c, despues) => {
    expect(elegirSujeto(valor, antes, contexto(c))).toEqual(despues);
  });

  it.each<[string, Sujeto, boolean]>([
    ["a nick", s("Pepe"), true],
    ["blanks only", s("  "), false],
    ["nobody", s(""), false],
    ["an alias", s("", 2), true],
    ["a group", s("", null, grupo("x")), true],
  ])("%s is a subject whose data can be shown: %s", (_caso, sujeto, hay) => {
    expect(haySujeto(sujeto)).toBe(hay);
  });

  it("copies a saved group rather than sharing it", () => {
    const r = elegirSujeto("guardado:0", s(""), contexto());
    expect(r && "sujeto" in r && r.sujeto.grupo).not.toBe(kGrupos[0]);
  });

  it.each<[string, Sujeto, string | null, Alias | null, Sujeto]>([
    ["the own alias first", s(""), "Heroe", kAlias[0], s("", 1)],
    ["else the hero", s(""), "Heroe", null, s("Heroe")],
    ["nothing without a hero", s(""), null, null, s("")],
    ["an existing subject stays", s("Pepe"), "Heroe", kAlias[0], s("Pepe")],
  ])("default subject: %s", (_caso, antes, heroe, propio, despues) => {
    expect(sujetoPorDefecto(antes, heroe, propio)).toEqual(despues);
  });

  const conCuenta = (id: number, nombre: string): Alias => ({ id, nombre, miembros: [{ sala: "pokerstars", jugador: "Heroe", manos: 3, heroe: true }] });
  const yo = conCuenta(1, "Yo");
  const otro = conCuenta(3, "Otro yo");
  it.each<[string, Sujeto, Alias | null, Alias | null, Sujeto]>([
    ["the hero's nick becomes the alias ticked as his", s("Heroe"), null, yo, s("", 1)],
    ["his alias becomes another one ticked", s("", 1), yo, otro, s("", 3)],
    ["his alias unticked gives back the hero's nick", s("", 1), yo, null, s("Heroe")],
    ["another player stays", s("Pepe"), null, yo, s("Pepe")],
    ["another alias stays", s("", 2), yo, null, s("", 2)],
    ["a group stays", s("Heroe", null, kGrupos[0]), null, yo, s("Heroe", null, kGrupos[0])],
    ["the same alias reloaded changes nothing", s("Heroe"), yo, conCuenta(1, "Yo"), s("Heroe")],
  ])("“Tú” when the own alias changes: %s", (_caso, antes, propioAntes, propioDespues, despues) => {
    expect(sujetoTrasAliasPropio(antes, "Heroe", propioAntes, propioDespues)).toEqual(despues);
  });

  it.each<[string, number | null, number | null]>([
    ["the alias the preference names", 1, 1],
    ["none whose id is unknown", 9, null],
    ["none without a preference", null, null],
    ["none without accounts", 2, null],
  ])("own alias: %s", (_caso, id, esperado) => {
    expect(aliasPropioDe([yo, alias(2, "Nadie")], id)?.id ?? null).toBe(esperado);
  });
});

describe("nicks offered under the nick box", () => {
  it("gives each nick once, in the order found, without the one typed, up to the limit", () => {
    const cuentas = [{ jugador: "Pepe" }, { jugador: "pepe77" }, { jugador: "Pepe" }, { jugador: "Pepa" }, { jugador: "Pepito" }];
    expect(nicksSugeridos(cuentas, "pep", 3)).toEqual(["Pepe", "pepe77", "Pepa"]);
    expect(nicksSugeridos(cuentas, "Pepe", 10)).toEqual(["pepe77", "Pepa", "Pepito"]);
    expect(nicksSugeridos([], "x", 10)).toEqual([]);
  });
});
