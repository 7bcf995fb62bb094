import { describe, expect, it, test } from "vitest";

import {
  AliasNoImportado,
  anadirCuenta,
  anadirMisCuentas,
  crearAliasDelPlan,
  type CuentaAlias,
  editorVacio,
  escribirDocumentoAlias,
  faltaParaGuardar,
  leerDocumentoAlias,
  planImportacion,
  propioTrasBorrar,
  propioTrasGuardar,
} from "../../../src/jugadores/alias/modelo";

const cuenta = (jugador: string, sala = "pokerstars", heroe = false): CuentaAlias => ({ sala, jugador, manos: 10, heroe });
const documento = (cuerpo: Record<string, unknown>) => JSON.stringify({ formato: "talvex-tracker-alias", version: 1, ...cuerpo });

describe("the editor's accounts", () => {
  it("adds an account once, and none past the 200th", () => {
    const una = anadirCuenta([], cuenta("Ana"));
    expect(anadirCuenta(una, cuenta("Ana"))).toHaveLength(1);
    expect(anadirCuenta(una, cuenta("Ana", "winamax"))).toHaveLength(2);
    const llenas = Array.from({ length: 200 }, (_, i) => cuenta(`n${i}`));
    expect(anadirCuenta(llenas, cuenta("otra"))).toHaveLength(200);
  });

  test.each([
    ["", "Yo"],
    ["  ", "Yo"],
    ["Mis salas", "Mis salas"],
  ])("“+ Mis cuentas” with the name %j names it %j and marks it as mine", (nombre, esperado) => {
    const editor = anadirMisCuentas({ ...editorVacio(), nombre, miembros: [cuenta("Hero")] }, [cuenta("Hero"), cuenta("Hero", "winamax", true)], "Yo");
    expect(editor.nombre).toBe(esperado);
    expect(editor.propio).toBe(true);
    expect(editor.miembros.map((m) => m.sala)).toEqual(["pokerstars", "winamax"]);
  });

  test.each([
    [null, 7, true, 7],
    [3, 7, true, 7],
    [7, 7, false, null],
    [3, 7, false, 3],
    [null, 7, false, null],
  ])("the preference %j after saving alias %i (mine: %j) is %j", (pref, id, propio, esperado) =>
    expect(propioTrasGuardar(pref, id, propio)).toBe(esperado),
  );

  test.each([
    ["a name and an account", "Yo", [cuenta("Hero")], null],
    ["no name", "  ", [cuenta("Hero")], "alias.faltaNombre"],
    ["no account", "Yo", [], "alias.faltanCuentas"],
    ["neither", "", [], "alias.faltaNombre"],
  ])("saving an alias with %s: %j", (_caso, nombre, miembros, falta) =>
    expect(faltaParaGuardar({ ...editorVacio(), nombre, miembros, propio: true })).toBe(falta),
  );

  it("deleting the user's alias clears the preference, another leaves it", () => {
    expect(propioTrasBorrar(4, 4)).toBeNull();
    expect(propioTrasBorrar(4, 5)).toBe(4);
  });
});

describe("the alias document", () => {
  it("reads back what it writes, with the groups", () => {
    const texto = escribirDocumentoAlias(
      [{ id: 3, nombre: "Yo", miembros: [{ sala: "pokerstars", jugador: "Hero", manos: 5, heroe: true }] }],
      [{ nombre: "Regs", minManos: 50, excluirHeroes: true, soloHeroes: false, rangos: [{ codigo: "vpip", minimo: 15, maximo: 35 }] }],
      new Date(Date.UTC(2026, 0, 2, 3, 4, 5, 6)),
    );
    expect(texto).toContain('\n  "formato": "talvex-tracker-alias",');
    const crudo = JSON.parse(texto) as Record<string, unknown>;
    expect(crudo.exportado).toBe("2026-01-02T03:04:05.006Z");
    expect(crudo.version).toBe(1);
    expect(crudo.alias).toEqual([{ nombre: "Yo", miembros: [{ sala: "pokerstars", jugador: "Hero" }] }]);
    expect(leerDocumentoAlias(texto)).toEqual({
      alias: [{ nombre: "Yo", miembros: [{ sala: "pokerstars", jugador: "Hero" }] }],
      grupos: [{ nombre: "Regs", minManos: 50, excluirHeroes: true, soloHeroes: false, rangos: [{ codigo: "vpip", minimo: 15, maximo: 35 }] }],
    });
  });

  test.each([
    ["not JSON", "{"],
    ["a list", "[]"],
    ["another kind", JSON.stringify({ formato: "talvex-tracker-filtros", version: 1 })],
    ["a newer version", documento({ version: 2 })],
    ["no version", JSON.stringify({ formato: "talvex-tracker-alias" })],
  ])("%s is not an alias document", (_caso, texto) => expect(leerDocumentoAlias(texto)).toBeNull());

  it("keeps only usable aliases and accounts", () => {
    const leido = leerDocumentoAlias(
      documento({
        alias: [
          { nombre: "  " + "N".repeat(70) + " ", miembros: [{ sala: "winamax", jugador: "  Ana  " }, { sala: "party", jugador: "Ana" }] },
          { nombre: "Otras salas", miembros: [{ sala: "party", jugador: "Bob" }] },
          { nombre: "   ", miembros: [{ sala: "ipoker", jugador: "Bob" }] },
          { nombre: "Nicks", miembros: [{ sala: "ipoker", jugador: "   " }, { sala: "ipoker", jugador: "x".repeat(101) }, { sala: "ipoker", jugador: "y".repeat(100) }, { sala: "ipoker", jugador: 5 }] },
          "Suelto",
        ],
        grupos: [{ nombre: " ", minManos: 1 }, { nombre: "Fish", minManos: 30, rangos: [] }, { nombre: "Malo" }],
      }),
    );
    expect(leido?.alias).toEqual([
      { nombre: "N".repeat(60), miembros: [{ sala: "winamax", jugador: "Ana" }] },
      { nombre: "Nicks", miembros: [{ sala: "ipoker", jugador: "y".repeat(100) }] },
    ]);
    expect(leido?.grupos.map((g) => g.nombre)).toEqual(["Fish"]);
  });

  it("reads at most 200 aliases of 200 accounts", () => {
    const miembros = Array.from({ length: 250 }, (_, i) => ({ sala: "ipoker", jugador: `n${i}` }));
    const alias = Array.from({ length: 210 }, (_, i) => ({ nombre: `a${i}`, miembros }));
    const leido = leerDocumentoAlias(documento({ alias }));
    expect(leido?.alias).toHaveLength(200);
    expect(leido?.alias[0].miembros).toHaveLength(200);
  });

  it("an import compares names as the back end does, creates what is new and counts the rest as repeated", () => {
    const plan = planImportacion(
      {
        alias: [
          { nombre: "Yo", miembros: [{ sala: "ipoker", jugador: "a" }] },
          { nombre: "RIVAL", miembros: [{ sala: "ipoker", jugador: "b" }] },
          { nombre: "İsa", miembros: [{ sala: "ipoker", jugador: "c" }] },
          { nombre: "Zed", miembros: [{ sala: "ipoker", jugador: "d" }] },
        ],
        grupos: [
          { nombre: "Regs", minManos: 1, excluirHeroes: false, soloHeroes: false, rangos: [] },
          { nombre: "Nuevos", minManos: 1, excluirHeroes: false, soloHeroes: false, rangos: [] },
        ],
      },
      ["yo", "Rival", "isa"],
      ["Regs"],
    );
    expect(plan.choque).toBeNull();
    expect(plan.crear.map((a) => a.nombre)).toEqual(["Zed"]);
    expect(plan.grupos.map((g) => g.nombre)).toEqual(["Nuevos"]);
    expect(plan.repetidos).toBe(4);
  });

  test.each([
    [["Ana", "ANA", "Zed"], { nombre: "ANA", otro: "Ana" }],
    [["Zed", "Rival", "Zed"], { nombre: "Zed", otro: "Zed" }],
    [["ΣΟΦΟΣ", "σοφοσ"], { nombre: "σοφοσ", otro: "ΣΟΦΟΣ" }],
  ])("the file %j with one name twice is a clash, and nothing of it is created", (nombres, choque) => {
    const alias = nombres.map((nombre) => ({ nombre, miembros: [{ sala: "ipoker", jugador: "a" }] }));
    const grupos = [{ nombre: "Nuevos", minManos: 1, excluirHeroes: false, soloHeroes: false, rangos: [] }];
    expect(planImportacion({ alias, grupos }, [], [])).toEqual({ crear: [], grupos: [], repetidos: 0, choque });
  });

  it("creates every alias of the plan, or deletes the ones it created when the back end refuses one", async () => {
    const plan = planImportacion(
      { alias: ["A", "B", "C"].map((nombre) => ({ nombre, miembros: [{ sala: "ipoker", jugador: nombre }] })), grupos: [] },
      [],
      [],
    );
    const guardados: string[] = [];
    const borrados: number[] = [];
    const guardar = (falla: string | null) => async (nombre: string) => {
      if (nombre === falla) throw "filtro: ya hay un alias con ese nombre";
      guardados.push(nombre);
      return guardados.length;
    };
    const borrar = async (id: number) => {
      borrados.push(id);
    };

    await crearAliasDelPlan(plan, guardar(null), borrar);
    expect(guardados).toEqual(["A", "B", "C"]);
    expect(borrados).toEqual([]);

    guardados.length = 0;
    const error = await crearAliasDelPlan(plan, guardar("C"), borrar).catch((e: unknown) => e);
    expect(error).toBeInstanceOf(AliasNoImportado);
    expect((error as AliasNoImportado).nombre).toBe("C");
    expect((error as AliasNoImportado).causa).toBe("filtro: ya hay un alias con ese nombre");
    expect(borrados).toEqual([1, 2]);
  });
});
