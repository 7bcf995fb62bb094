import { describe, expect, it } from "vitest";

import type { EstadisticaPropia } from "../../../src/estadisticas/propias";
import { type FiltroEditable, filtroPorDefecto } from "../../../src/filtros/filtro";
import { clavePanel } from "../../../src/resumenes/fotos";
import { panelDeCodigo } from "../../../src/resumenes/panel";

const catalogo = [
  { codigo: "vpip", nombre: "VPIP" },
  { codigo: "manos", nombre: "Manos del catálogo" },
];
const filtros = (id: string, oportunidad: Partial<FiltroEditable>, hecho: Partial<FiltroEditable>) =>
  ({ id, nombre: id.toUpperCase(), tipo: "filtros", oportunidad: { ...filtroPorDefecto(), ...oportunidad }, hecho: { ...filtroPorDefecto(), ...hecho } }) as EstadisticaPropia;
const propias = [
  filtros("btn", { posiciones: ["BTN"], jugador: "Otro" }, { manos169: ["AA"] }),
  filtros("sb", { posiciones: ["SB"] }, {}),
  { ...filtros("form", {}, {}), tipo: "formula" } as EstadisticaPropia,
];
const pagina = { ...filtroPorDefecto("Hero"), posiciones: ["BTN", "CO"] };

describe("the detail opened from a summary cell", () => {
  it.each([
    ["a general code", "manos"],
    ["a code the catalogue lacks", "nada"],
    ["a formula statistic", "p:form"],
    ["a deleted custom statistic", "p:otra"],
    ["a custom statistic whose positions share none with the page's", "p:sb"],
  ])("%s opens nothing", (_, codigo) => {
    expect(panelDeCodigo(codigo, pagina, catalogo, propias, "cash", true)).toBeNull();
  });

  it("a catalogue statistic keeps the effective filter; its key follows the filter, mode and subject flag", () => {
    const panel = panelDeCodigo("vpip", pagina, catalogo, propias, "cash", true);
    expect(panel).toMatchObject({ estadistica: { codigo: "vpip", nombre: "VPIP" }, filtro: pagina, propia: null });
    expect(panel?.clave).toBe(clavePanel(["vpip", pagina, "cash", true, null]));
    expect(panelDeCodigo("vpip", pagina, catalogo, propias, "torneo", true)?.clave).not.toBe(panel?.clave);
    expect(panelDeCodigo("vpip", pagina, catalogo, propias, "cash", false)?.clave).not.toBe(panel?.clave);
  });

  it("a filter-defined statistic merges its opportunity into the page filter and its done hands into that, never its own subject", () => {
    const panel = panelDeCodigo("p:btn", pagina, catalogo, propias, "cash", true);
    expect(panel?.estadistica).toEqual({ codigo: "#btn", nombre: "BTN" });
    expect(panel?.propia?.oportunidad).toMatchObject({ jugador: "Hero", posiciones: ["BTN"], manos169: [] });
    expect(panel?.propia?.hecho).toMatchObject({ jugador: "Hero", posiciones: ["BTN"], manos169: ["AA"] });
  });
});
