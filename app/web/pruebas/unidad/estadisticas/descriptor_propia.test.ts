// Where a custom statistic defined by filters acts, and its filters merged into a page's filter.
import { describe, expect, test } from "vitest";

import { callePropia, descriptorPropia, fusionarFiltro } from "../../../src/estadisticas/descriptor_propia";
import { nuevaCondicionAccion } from "../../../src/filtros/acciones";
import { type FiltroEditable, filtroPorDefecto } from "../../../src/filtros/filtro";
import { catalogo, filtro, propiaFiltros } from "./propias_filtros";

describe("merging a custom statistic's condition into the page filter", () => {
  const accion = nuevaCondicionAccion();
  test.each([
    ["positions: common ones in the page's order", { posiciones: ["BTN", "CO", "SB"] }, { posiciones: ["SB", "BTN"] }, { posiciones: ["BTN", "SB"] }],
    ["positions: an empty side gives the other", { posiciones: [] }, { posiciones: ["BB"] }, { posiciones: ["BB"] }],
    ["positions: none in common is impossible", { posiciones: ["BTN"] }, { posiciones: ["BB"] }, null],
    ["table sizes and buy-ins alike", { jugadoresMesa: [6, 9], buyins: [] }, { jugadoresMesa: [9], buyins: [100] }, { jugadoresMesa: [9], buyins: [100] }],
    ["hands: AA in the page and KK in the statistic is impossible", { manos169: ["AA"] }, { manos169: ["KK"] }, null],
    ["hands: an empty side restricts nothing", { manos169: [] }, { manos169: ["KK"] }, { manos169: ["KK"] }],
    ["actions joined, more than ten impossible", { acciones: Array(6).fill(accion) }, { acciones: Array(5).fill(accion) }, null],
    ["lists joined, quick filters as a union", { textos: [{ columna: "linea_flop", valores: ["B"] }], rapidos: ["ganadas"] }, { textos: [{ columna: "linea_turn", valores: ["X"] }], rapidos: ["ganadas", "perdidas"] }, { textos: [{ columna: "linea_flop", valores: ["B"] }, { columna: "linea_turn", valores: ["X"] }], rapidos: ["ganadas", "perdidas"] }],
    ["the statistic's showdown, stacks and opponents when set", { showdown: true, stackEfMin: 10, rivalesTipo: "sin_fish" }, { showdown: false, stackEfMax: 40 }, { showdown: false, stackEfMin: 10, stackEfMax: 40, rivalesTipo: "sin_fish" }],
    ["the statistic's subject is never taken", {}, { jugador: "Otro", alias: 4 }, { jugador: "Hero", alias: null }],
  ] as [string, Partial<FiltroEditable>, Partial<FiltroEditable>, Partial<FiltroEditable> | null][])("%s", (_caso, deLaPagina, deLaPropia, esperado) => {
    const fusion = fusionarFiltro(filtro(deLaPagina), { ...filtroPorDefecto(), ...deLaPropia });
    if (esperado === null) expect(fusion).toBeNull();
    else expect(fusion).toMatchObject(esperado);
  });
});

describe("street and decision of a custom statistic", () => {
  const turno = (cambios: object) => ({ ...nuevaCondicionAccion(), calle: 2, ...cambios });
  test.each([
    ["1: one line prefix gives street and decision", { textos: [{ columna: "linea_flop", valores: ["XR"], prefijo: true }] }, { calle: 1, decision: 1, apuesta: true, codigo: null }],
    ["1: the latest street wins, a call is no bet", { textos: [{ columna: "linea_turn", valores: ["C*"], prefijo: true }, { columna: "linea_flop", valores: ["B"], prefijo: true }] }, { calle: 2, decision: 0, apuesta: false, codigo: null }],
    ["1: two values or no prefix do not count", { textos: [{ columna: "linea_flop", valores: ["B", "X"], prefijo: true }, { columna: "linea_turn", valores: ["B"] }] }, null],
    ["2: the player's own bet on the last street", { acciones: [turno({ tipos: ["bet"] })] }, { calle: 2, decision: null, apuesta: true, codigo: null }],
    ["2: a rival's raise or a negated bet is not", { acciones: [turno({ tipos: ["raise"], rival: true }), turno({ tipos: ["bet"], hace: false })] }, null],
    ["3: a done statistic with a bet size", { estadisticas: [{ codigo: "vpip", estado: "hecho" }, { codigo: "cbet_f", estado: "hecho" }] }, { calle: 1, decision: null, apuesta: true, codigo: "cbet_f" }],
    ["4: none", { estadisticas: [{ codigo: "cbet_f", estado: "oportunidad" }] }, null],
  ])("%s", (_caso, hecho, esperada) => {
    expect(callePropia(propiaFiltros("s", {}, hecho as Partial<FiltroEditable>), catalogo)).toEqual(esperada);
  });

  test("the detail's descriptor: the rule's street, else the last street named and no bet", () => {
    const llamada = propiaFiltros("x", {}, { acciones: [{ ...nuevaCondicionAccion(), calle: 3, tipos: ["call"] }] });
    expect(descriptorPropia(llamada, catalogo)).toMatchObject({ calle: 3, decision: null, apuesta: false, codigo: null });
    const linea = propiaFiltros("y", {}, { textos: [{ columna: "linea_flop", valores: ["XR"], prefijo: true }] });
    expect(descriptorPropia(linea, catalogo)).toMatchObject({ calle: 1, decision: 1, apuesta: true });
  });
});
