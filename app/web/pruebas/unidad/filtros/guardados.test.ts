import { describe, expect, it } from "vitest";

import { filtroPorDefecto } from "../../../src/filtros/filtro";
import {
  documentoFiltros,
  filtrosGuardados,
  guardarFiltro,
  importarFiltrosGuardados,
  leerDocumentoFiltros,
  renombrarFiltro,
  borrarFiltro,
  sustituirFiltro,
} from "../../../src/filtros/guardados";
import { plantillaGrupo } from "../../../src/filtros/grupos_jugadores";
import { almacenado, guardadoFuera } from "./almacen";

const kClave = "talvex-tracker.filtros.v1";
const entrada = (nombre: string, cambios: object = {}) => ({ nombre, filtro: { ...filtroPorDefecto("yo"), ...cambios } });
const nombres = () => filtrosGuardados.leer().map((g) => g.nombre);
const lista = (n: number) => Array.from({ length: n }, (_, i) => entrada(`f${i}`));

describe("the saved-filter list", () => {
  it("drops only the malformed entries of a stored list", () => {
    guardadoFuera(kClave, [entrada("a"), null, { nombre: 5, filtro: {} }, { nombre: "b" }, entrada(" a "), { nombre: "c", filtro: { posiciones: ["BTN"] } }]);
    expect(nombres()).toEqual(["a", "c"]);
    expect(filtrosGuardados.leer()[1].filtro).toEqual({ ...filtroPorDefecto(), posiciones: ["BTN"], respuesta: null });
    guardadoFuera(kClave, "{roto");
    expect(nombres()).toEqual([]);
  });

  it("saving a 51st drops the oldest; a saved name moves last; names are trimmed and cut to 60", () => {
    guardadoFuera(kClave, lista(50));
    guardarFiltro("nuevo", filtroPorDefecto());
    expect(nombres()).toHaveLength(50);
    expect(nombres()[0]).toBe("f1");
    guardarFiltro(" f5 ", { ...filtroPorDefecto(), showdown: true });
    expect(nombres().slice(-2)).toEqual(["nuevo", "f5"]);
    guardarFiltro("n".repeat(70), filtroPorDefecto());
    expect(nombres().at(-1)).toBe("n".repeat(60));
    guardarFiltro("   ", filtroPorDefecto());
    expect(nombres()).toHaveLength(50);
  });

  it("renames, replaces and deletes", () => {
    guardadoFuera(kClave, [entrada("a"), entrada("b")]);
    expect(renombrarFiltro("a", "a")).toBe(true);
    expect(renombrarFiltro("a", "b")).toBe(false);
    expect(renombrarFiltro("a", "  ")).toBe(false);
    expect(renombrarFiltro("a", " z ")).toBe(true);
    expect(nombres()).toEqual(["z", "b"]);
    sustituirFiltro("b", { ...filtroPorDefecto(), posiciones: ["CO"] });
    expect((almacenado(kClave) as { filtro: { posiciones: string[] } }[])[1].filtro.posiciones).toEqual(["CO"]);
    borrarFiltro("z");
    expect(nombres()).toEqual(["b"]);
  });

  it("importing into a full list replaces same-named entries in place and counts the others out", () => {
    guardadoFuera(kClave, lista(50));
    const cuenta = importarFiltrosGuardados([
      { nombre: "f3", filtro: { ...filtroPorDefecto(), manos169: ["AA"] } },
      { nombre: "otro", filtro: filtroPorDefecto() },
      { nombre: "", filtro: filtroPorDefecto() },
    ]);
    expect(cuenta).toEqual({ anadidos: 0, sustituidos: 1, fuera: 1 });
    expect(filtrosGuardados.leer()[3].filtro.manos169).toEqual(["AA"]);
  });
});

describe("the filters file", () => {
  it("carries every filter with its group but without player or alias", () => {
    const texto = documentoFiltros(
      [{ nombre: "grupo", filtro: { ...filtroPorDefecto("hero"), alias: 3, grupo: plantillaGrupo("regulares") } }],
      new Date(Date.UTC(2024, 2, 5, 10, 20, 30)),
    );
    expect(texto.split("\n")[1]).toBe('  "formato": "talvex-tracker-filtros",');
    const documento = JSON.parse(texto);
    expect(documento).toMatchObject({ version: 1, exportado: "2024-03-05T10:20:30.000Z" });
    expect(documento.filtros[0].filtro).toMatchObject({ jugador: "", alias: null, grupo: plantillaGrupo("regulares") });
  });

  it.each<[string, string, string]>([
    ["not JSON", "{", "json"],
    ["a list", "[]", "formato"],
    ["another kind", JSON.stringify({ formato: "talvex-tracker-hud", version: 1, filtros: [] }), "formato"],
    ["filters that are not a list", JSON.stringify({ formato: "talvex-tracker-filtros", version: 1, filtros: {} }), "formato"],
    ["version 2", JSON.stringify({ formato: "talvex-tracker-filtros", version: 2, filtros: [] }), "version"],
    ["a version that is not a number", JSON.stringify({ formato: "talvex-tracker-filtros", version: "1", filtros: [] }), "version"],
  ])("%s is refused", (_caso, texto, error) => {
    expect(leerDocumentoFiltros(texto)).toEqual({ error });
  });

  it("reads the first 50 entries, names cut to 60, never the player, alias or off-set condition", () => {
    const filtros = [
      { nombre: "n".repeat(70), filtro: { jugador: "x", alias: 2, fueraSet: { codigo: "rfi" }, posiciones: ["BTN"] } },
      { nombre: "x".repeat(201), filtro: {} },
      { nombre: "  ", filtro: {} },
      ...lista(60),
    ];
    const leido = leerDocumentoFiltros(JSON.stringify({ formato: "talvex-tracker-filtros", version: 1, filtros }));
    if (!("filtros" in leido)) throw new Error("not read");
    expect(leido.filtros).toHaveLength(48);
    expect(leido.filtros[0].nombre).toHaveLength(60);
    expect(leido.filtros[0].filtro).toEqual({ ...filtroPorDefecto(), posiciones: ["BTN"] });
    expect(leido.filtros.at(-1)?.nombre).toBe("f46");
  });
});
