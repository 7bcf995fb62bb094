import { describe, expect, it } from "vitest";

import { leerCondicionAccion, nuevaCondicionAccion } from "../../../src/filtros/acciones";
import {
  anadirCategoriaBoard,
  borrarCategoriaBoard,
  categoriasBoardGuardadas,
  guardarCategoriaBoard,
  leerCategoriaBoard,
} from "../../../src/filtros/categorias_board";
import { filtroPorDefecto } from "../../../src/filtros/filtro";
import {
  borrarGrupoJugadores,
  gruposGuardados,
  grupoGuardadoIgual,
  guardarGrupoJugadores,
  leerGrupoJugadores,
  plantillaGrupo,
} from "../../../src/filtros/grupos_jugadores";
import {
  anadirGrupoMano,
  gruposManoGuardados,
  guardarGrupoMano,
  leerGrupoMano,
} from "../../../src/filtros/grupos_mano";
import { almacenado, guardadoFuera } from "./almacen";

const kGruposMano = "talvex-tracker.grupos-mano.v1";
const kCategorias = "talvex-tracker.categorias-board.v1";
const kGrupos = "talvex-tracker.grupos.v1";

const fuerza = (valores: string[], no = false) => ({ no, tipo: "fuerza", valores });
const grupoMano = (nombre: string, calle = 1) => ({ nombre, calle, bloques: [[fuerza(["top"])]] });
const categoria = (nombre: string) => ({ nombre, calle: 1, grupos: [[{ no: false, tipo: "palos", numeros: [1] }]] });
const nombres = (lista: readonly { nombre: string }[]) => lista.map((e) => e.nombre);

describe("reading hand groups", () => {
  it.each<[string, unknown, unknown]>([
    ["a river draw, the group's only condition", { nombre: "p", calle: 3, bloques: [[{ tipo: "proyecto", valores: ["color"] }]] }, null],
    ["a river draw beside a made hand", {
      nombre: "p",
      calle: 3,
      bloques: [[{ tipo: "proyecto", valores: ["color"] }, fuerza(["set"])]],
    }, { nombre: "p", calle: 3, bloques: [[fuerza(["set"])]] }],
    ["repeated and unknown values, a no that is not true", {
      nombre: "  v  ",
      calle: 2,
      bloques: [[{ no: "si", tipo: "valor", valores: ["tpgk", "x", "tpgk", "set"] }]],
    }, { nombre: "v", calle: 2, bloques: [[{ no: false, tipo: "valor", valores: ["tpgk", "set"] }]] }],
    ["empty blocks dropped", { calle: 1, bloques: [[], "x", [fuerza(["nada"], true)]] }, {
      nombre: "",
      calle: 1,
      bloques: [[fuerza(["nada"], true)]],
    }],
    ["a street of 4", { nombre: "x", calle: 4, bloques: [[fuerza(["top"])]] }, null],
    ["blocks that are not a list", { nombre: "x", calle: 1, bloques: {} }, null],
    ["a condition without values", { nombre: "x", calle: 1, bloques: [[fuerza([])]] }, null],
  ])("%s", (_caso, valor, esperado) => {
    expect(leerGrupoMano(valor)).toEqual(esperado);
  });

  it("keeps 10 blocks of 10 conditions and names of 60 characters", () => {
    const bloque = Array.from({ length: 12 }, () => fuerza(["top"]));
    const leido = leerGrupoMano({ nombre: "n".repeat(70), calle: 1, bloques: Array.from({ length: 12 }, () => bloque) });
    expect(leido?.nombre).toHaveLength(60);
    expect(leido?.bloques.map((b) => b.length)).toEqual(Array(10).fill(10));
  });
});

describe("reading board categories", () => {
  const carta = (orden: unknown, min: unknown, max: unknown) => ({ no: false, tipo: "carta", orden, min, max });
  it.each<[string, number, unknown, unknown]>([
    ["the fifth card on the flop", 1, carta(5, 10, 14), null],
    ["the fifth card on the river", 3, carta(5, 10, 14), carta(5, 10, 14)],
    ["min 12 above max 10", 2, carta(1, 12, 10), null],
    ["ranks outside 2..14", 1, { tipo: "alguna", min: 1, max: 14 }, null],
    ["some card", 1, { tipo: "alguna", min: 14, max: 14, orden: 2 }, { no: false, tipo: "alguna", min: 14, max: 14 }],
    ["pairings", 1, { tipo: "pareja", valores: ["trio", "x", "trio"] }, { no: false, tipo: "pareja", valores: ["trio"] }],
    ["suit counts", 1, { tipo: "palos", numeros: [0, 1, 5, 6, 1] }, { no: false, tipo: "palos", numeros: [1, 5] }],
    ["straight values", 1, { no: true, tipo: "escalera", numeros: [1] }, null],
    ["an unknown type", 1, { tipo: "color", numeros: [2] }, null],
  ])("%s", (_caso, calle, condicion, esperado) => {
    const leida = leerCategoriaBoard({ nombre: "c", calle, grupos: [[condicion]] });
    expect(leida?.grupos[0][0] ?? null).toEqual(esperado);
  });
});

describe("reading action conditions and player groups", () => {
  it.each<[string, Record<string, unknown>, unknown]>([
    ["preflop with an aggressor relation", { calle: 0, agresor: "ip" }, { calle: 0, agresor: null }],
    ["flop with an aggressor relation", { calle: 1, agresor: "ip" }, { calle: 1, agresor: "ip" }],
    ["players on the street", { jugadoresCalle: [6, 6, 7, 1, 2] }, { jugadoresCalle: [6, 2] }],
    ["sizes", { tamanoMin: -1, tamanoMax: 50, vecesMin: Infinity, stackMax: "3" }, {
      tamanoMin: null,
      tamanoMax: 50,
      vecesMin: null,
      stackMax: null,
    }],
    ["flags", { rival: 1, hace: 0, allIn: "no", momento: "final" }, { rival: false, hace: true, allIn: null }],
    ["hace false and positions", { hace: false, posiciones: ["BTN", "XX", "SB"] }, { hace: false, posiciones: ["BTN", "SB"] }],
  ])("%s", (_caso, cambios, esperado) => {
    expect(leerCondicionAccion({ ...nuevaCondicionAccion(), ...cambios })).toMatchObject(esperado as object);
  });

  it.each<[string, Record<string, unknown>]>([
    ["only a limp", { tipos: ["limp"] }],
    ["a street of 4", { calle: 4 }],
    ["a street that is not whole", { calle: 1.5 }],
  ])("drops a condition with %s", (_caso, cambios) => {
    expect(leerCondicionAccion({ ...nuevaCondicionAccion(), ...cambios })).toBeNull();
  });

  it.each<[string, unknown, unknown]>([
    ["a 61-character name", { ...plantillaGrupo("rivales"), nombre: "n".repeat(61) }, null],
    ["hands that are not a number", { nombre: "g", minManos: "5" }, null],
    ["hands rounded and at least 0", { nombre: "g", minManos: -2.4, rangos: [] }, {
      nombre: "g",
      minManos: 0,
      excluirHeroes: false,
      soloHeroes: false,
      rangos: [],
    }],
    ["ranges with bad codes and bounds", {
      nombre: "g",
      minManos: 3.6,
      soloHeroes: true,
      rangos: [{ codigo: "vpip", minimo: "1", maximo: 30 }, { codigo: 7 }, "x"],
    }, { nombre: "g", minManos: 4, excluirHeroes: false, soloHeroes: true, rangos: [{ codigo: "vpip", minimo: null, maximo: 30 }] }],
  ])("player group with %s", (_caso, valor, esperado) => {
    expect(leerGrupoJugadores(valor)).toEqual(esperado);
  });

  it("a template key that names none gives the first template", () => {
    expect(plantillaGrupo("ninguna")).toEqual(plantillaGrupo("rivales"));
    expect(plantillaGrupo("fishPasivos")).toMatchObject({
      minManos: 30,
      excluirHeroes: true,
      rangos: [{ codigo: "vpip", minimo: 40, maximo: null }, { codigo: "pfr", minimo: null, maximo: 10 }],
    });
  });
});

describe("stores", () => {
  it("fall back when unreadable, drop bad entries, and write nothing until a change", () => {
    guardadoFuera(kGruposMano, "no es json");
    expect(gruposManoGuardados.leer()).toHaveLength(5);
    guardadoFuera(kGruposMano, { a: 1 });
    expect(gruposManoGuardados.leer()).toHaveLength(5);
    const texto = JSON.stringify([null, grupoMano("a"), grupoMano(" "), grupoMano("a "), grupoMano("b", 4), grupoMano("c")]);
    guardadoFuera(kGruposMano, texto);
    expect(nombres(gruposManoGuardados.leer())).toEqual(["a", "c"]);
    expect(localStorage.getItem(kGruposMano)).toBe(texto);
    guardadoFuera(kCategorias, "[");
    expect(categoriasBoardGuardadas.leer()).toEqual([]);
  });

  it.each<[string, string, string | null, string[]]>([
    ["renames in place", "B", "b", ["a", "B", "c"]],
    ["moves a saved name last", "a", null, ["b", "c", "a"]],
    ["takes another saved entry's name in the edited entry's place", "c", "a", ["c", "b"]],
    ["puts a new name last", "d", null, ["a", "b", "c", "d"]],
    ["keeps the place of an edited entry that was deleted meanwhile", "z", "x", ["a", "b", "c", "z"]],
  ])("saving a hand group %s", (_caso, nombre, anterior, esperado) => {
    guardadoFuera(kGruposMano, ["a", "b", "c"].map((n) => grupoMano(n)));
    expect(guardarGrupoMano(grupoMano(nombre) as never, anterior)).toBe(true);
    expect(nombres(almacenado(kGruposMano) as { nombre: string }[])).toEqual(esperado);
    expect(nombres(gruposManoGuardados.leer())).toEqual(esperado);
  });

  it("refuses incomplete or unnamed records and a 257th category", () => {
    guardadoFuera(kCategorias, Array.from({ length: 256 }, (_, i) => categoria(`c${i}`)));
    expect(guardarCategoriaBoard(categoria("nueva") as never, null)).toBe(false);
    expect(guardarCategoriaBoard(categoria("c7") as never, "c3")).toBe(true);
    expect(categoriasBoardGuardadas.leer()).toHaveLength(255);
    expect(guardarCategoriaBoard(categoria("  ") as never, null)).toBe(false);
    expect(guardarCategoriaBoard({ nombre: "x", calle: 1, grupos: [] }, null)).toBe(false);
    borrarCategoriaBoard("c0");
    expect(nombres(categoriasBoardGuardadas.leer()).slice(0, 2)).toEqual(["c1", "c2"]);
  });

  it("puts at most five hand groups and categories into a filter, the newest last", () => {
    let filtro = filtroPorDefecto();
    for (const n of ["1", "2", "3", "4", "5", "6", "3"]) filtro = { ...filtro, gruposMano: anadirGrupoMano(filtro, grupoMano(n) as never) };
    expect(nombres(filtro.gruposMano)).toEqual(["2", "4", "5", "6", "3"]);
    const boards = anadirCategoriaBoard({ boards: [] }, categoria("m") as never);
    expect(boards).toEqual([categoria("m")]);
  });

  it("player groups: 30 at most, a saved name replaced and moved last, names trimmed", () => {
    guardadoFuera(kGrupos, [
      ...Array.from({ length: 29 }, (_, i) => ({ ...plantillaGrupo("rivales"), nombre: `g${i}` })),
      { ...plantillaGrupo("rivales"), nombre: "n".repeat(61) },
    ]);
    expect(gruposGuardados.leer()).toHaveLength(29);
    expect(guardarGrupoJugadores({ ...plantillaGrupo("regulares"), nombre: "  mios  " })).toBe(true);
    expect(guardarGrupoJugadores({ ...plantillaGrupo("regulares"), nombre: "otro" })).toBe(false);
    expect(guardarGrupoJugadores({ ...plantillaGrupo("agresivos"), nombre: "g0" })).toBe(true);
    expect(guardarGrupoJugadores({ ...plantillaGrupo("agresivos"), nombre: " " })).toBe(false);
    const guardados = gruposGuardados.leer();
    expect(guardados).toHaveLength(30);
    expect(nombres(guardados).slice(-2)).toEqual(["mios", "g0"]);
    expect(guardados[29].minManos).toBe(30);
    expect(grupoGuardadoIgual({ ...plantillaGrupo("regulares"), nombre: "mios" })?.nombre).toBe("mios");
    expect(grupoGuardadoIgual({ ...plantillaGrupo("regulares"), nombre: "mios", minManos: 51 })).toBeNull();
    borrarGrupoJugadores("mios");
    expect(gruposGuardados.leer()).toHaveLength(29);
  });

  it("follow another window's changes", () => {
    guardadoFuera(kGrupos, [plantillaGrupo("rivales")]);
    const senal = gruposGuardados.senal();
    guardadoFuera(kGrupos, []);
    expect(senal.value).toEqual([]);
  });
});
