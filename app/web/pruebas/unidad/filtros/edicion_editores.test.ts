import { describe, expect, it } from "vitest";

import { type CategoriaBoardGuardada, type CondicionBoard, leerCategoriaBoard } from "../../../src/filtros/categorias_board";
import {
  anadirBloque,
  anadirCondicion,
  borradorInicial,
  cambiarTipoBoard,
  cambiarTipoMano,
  categoriaBoardNueva,
  condicionManoAnadida,
  grupoManoNuevo,
  nombreTomado,
  ponerCalleBoard,
  ponerCalleMano,
  ponerRango,
  quitarCondicion,
} from "../../../src/filtros/edicion_editores";
import { type GrupoManoGuardado, leerGrupoMano } from "../../../src/filtros/grupos_mano";
import { leerPrueba } from "../../../src/filtros/prueba";
import { deshacerPaso, esLimp, type Paso, puedeDeshacer } from "../../../src/filtros/spot";

const categoria = (calle: number, ...condiciones: CondicionBoard[]): CategoriaBoardGuardada => ({ nombre: "c", calle, grupos: [condiciones] });

describe("board drafts", () => {
  it.each<[string, CondicionBoard, number, CondicionBoard]>([
    ["the fifth card clamps to the flop's third", { no: true, tipo: "carta", orden: 5, min: 2, max: 9 }, 1, { no: true, tipo: "carta", orden: 3, min: 2, max: 9 }],
    ["an order the turn has stays", { no: false, tipo: "carta", orden: 4, min: 2, max: 9 }, 2, { no: false, tipo: "carta", orden: 4, min: 2, max: 9 }],
    ["pairings the flop cannot make go", { no: false, tipo: "pareja", valores: ["doble_pareja", "trio", "full"] }, 1, { no: false, tipo: "pareja", valores: ["trio"] }],
    ["the turn has no full house", { no: false, tipo: "pareja", valores: ["full", "poker"] }, 2, { no: false, tipo: "pareja", valores: ["poker"] }],
    ["suit counts above the street's cards go", { no: false, tipo: "palos", numeros: [1, 4, 5] }, 2, { no: false, tipo: "palos", numeros: [1, 4] }],
    ["straight values above the flop's cards go", { no: false, tipo: "escalera", numeros: [3, 4, 5] }, 1, { no: false, tipo: "escalera", numeros: [3] }],
  ])("a street change: %s", (_caso, antes, calle, despues) => {
    const nueva = ponerCalleBoard(categoria(3, antes), calle);
    expect(nueva.calle).toBe(calle);
    expect(nueva.grupos[0][0]).toEqual(despues);
  });

  it("a street change that empties a condition leaves the draft incomplete", () => {
    const nueva = ponerCalleBoard(categoria(3, { no: false, tipo: "palos", numeros: [5] }), 1);
    expect(leerCategoriaBoard(nueva)).toBeNull();
  });

  it.each<[CondicionBoard["tipo"], CondicionBoard]>([
    ["alguna", { no: true, tipo: "alguna", min: 14, max: 14 }],
    ["pareja", { no: true, tipo: "pareja", valores: ["sin_pareja"] }],
    ["escalera", { no: true, tipo: "escalera", numeros: [3] }],
  ])("a type change to %s takes the type's default and keeps `no`", (tipo, esperada) => {
    expect(cambiarTipoBoard({ no: true, tipo: "carta", orden: 2, min: 3, max: 8 }, tipo)).toEqual(esperada);
  });

  it.each<[string, "min" | "max", number, [number, number]]>([
    ["a minimum above the maximum moves the maximum", "min", 12, [12, 12]],
    ["a maximum below the minimum moves the minimum", "max", 5, [5, 5]],
    ["a range inside stays", "max", 11, [8, 11]],
  ])("%s", (_caso, extremo, rango, [min, max]) => {
    expect(ponerRango({ no: false, tipo: "alguna", min: 8, max: 10 }, extremo, rango)).toMatchObject({ min, max });
  });
});

describe("hand-group drafts", () => {
  const grupo = (calle: number, ...bloques: GrupoManoGuardado["bloques"]): GrupoManoGuardado => ({ nombre: "g", calle, bloques });

  it("the river turns draws into the default made hand, keeping `no`, and the draft reads", () => {
    const nuevo = ponerCalleMano(
      grupo(1, [
        { no: true, tipo: "proyecto", valores: ["combo", "oesd"] },
        { no: false, tipo: "valor", valores: ["tpgk"] },
      ]),
      3,
    );
    expect(nuevo.bloques).toEqual([
      [
        { no: true, tipo: "fuerza", valores: ["top"] },
        { no: false, tipo: "valor", valores: ["tpgk"] },
      ],
    ]);
    expect(leerGrupoMano(nuevo)).not.toBeNull();
  });

  it("a type change keeps `no`; an added condition is a range category on the river, a draw before", () => {
    expect(cambiarTipoMano({ no: true, tipo: "fuerza", valores: ["set", "top"] }, "valor")).toEqual({ no: true, tipo: "valor", valores: ["tpgk"] });
    expect(condicionManoAnadida(3).tipo).toBe("valor");
    expect(condicionManoAnadida(2).tipo).toBe("proyecto");
  });
});

describe("blocks of conditions", () => {
  const porDefecto = () => "d";
  it.each<[string, string[][], number, number, string[][]]>([
    ["removes one condition", [["a", "b"], ["c"]], 0, 1, [["a"], ["c"]]],
    ["removes the block of its last condition", [["a"], ["c"]], 0, 0, [["c"]]],
    ["puts back a default block when none is left", [["a"]], 0, 0, [["d"]]],
  ])("%s", (_caso, antes, b, i, despues) => {
    expect(quitarCondicion(antes, b, i, porDefecto)).toEqual(despues);
  });

  it("adds at most 10 conditions to a block and 10 blocks", () => {
    const llenos = Array.from({ length: 10 }, () => Array.from({ length: 10 }, () => "x"));
    expect(anadirCondicion(llenos, 0, "y")[0]).toHaveLength(10);
    expect(anadirBloque(llenos, "y")).toHaveLength(10);
    expect(anadirCondicion([["a"]], 0, "y")).toEqual([["a", "y"]]);
    expect(anadirBloque([["a"]], "y")).toEqual([["a"], ["y"]]);
  });
});

describe("opening and naming", () => {
  const guardados = [{ nombre: "Uno" }, { nombre: "Dos" }];
  it.each<[string | null, string]>([
    ["Dos", "Dos"],
    [null, "Uno"],
    ["Otro", "Uno"],
  ])("opening on %s loads %s", (inicial, esperado) => {
    expect(borradorInicial(guardados, inicial, () => ({ nombre: "" })).nombre).toBe(esperado);
  });

  it("with nothing saved opens a new draft of the street's default", () => {
    expect(borradorInicial([], "Uno", categoriaBoardNueva)).toEqual({ nombre: "", calle: 1, grupos: [[{ no: false, tipo: "carta", orden: 1, min: 10, max: 14 }]] });
    expect(borradorInicial([], null, grupoManoNuevo).bloques).toEqual([[{ no: false, tipo: "fuerza", valores: ["top"] }]]);
  });

  it.each<[string, string | null, boolean]>([
    [" Dos ", null, true],
    ["Dos", "Dos", false],
    ["Dos", "Uno", true],
    ["Tres", null, false],
    ["  ", null, false],
  ])("the name %j while editing %s is taken: %s", (nombre, editando, tomado) => {
    expect(nombreTomado(guardados, nombre, editando)).toBe(tomado);
  });
});

describe("assistant steps", () => {
  const pasos = (...calles: string[]): Paso[][] =>
    calles.map((c) => (c === "" ? [] : c.split(" ").map((p) => ({ posicion: p.split(":")[0], letra: p.split(":")[1] }) as Paso)));

  it.each<[number, string, boolean]>([
    [0, "UTG:C HJ:C", true],
    [0, "UTG:R", false],
    [1, "", false],
  ])("a call on street %i after %j reads Limp: %s", (calle, antes, limp) => {
    expect(esLimp(calle, pasos(antes)[0], "C")).toBe(limp);
  });

  it.each<[string[], string[], boolean]>([
    [["UTG:F HJ:R"], ["UTG:F"], true],
    [["UTG:F HJ:R BB:C", ""], ["UTG:F HJ:R BB:C"], true],
    [[""], [""], false],
  ])("undo of %j leaves %j", (antes, despues, posible) => {
    expect(puedeDeshacer(pasos(...antes))).toBe(posible);
    expect(deshacerPaso(pasos(...antes))).toEqual(pasos(...despues));
  });
});

describe("try-out answers", () => {
  it.each<[unknown, unknown]>([
    [{ manos: 7, ejemplos: [{ board: "AsKd7c", manos: 3 }, { board: 5, manos: 1 }, { board: "2c3c4c", manos: -1 }] }, { manos: 7, ejemplos: [{ board: "AsKd7c", manos: 3 }, { board: "2c3c4c", manos: 0 }] }],
    [null, { manos: 0, ejemplos: [] }],
  ])("%j reads as %j", (valor, esperado) => {
    expect(leerPrueba(valor, "board")).toEqual(esperado);
  });
});
