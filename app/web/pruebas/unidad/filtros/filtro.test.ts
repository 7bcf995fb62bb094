import { describe, expect, it } from "vitest";

import { nuevaCondicionAccion } from "../../../src/filtros/acciones";
import { rapidosEnviados } from "../../../src/filtros/constantes";
import {
  copiarFiltro,
  type FiltroEditable,
  filtroPorDefecto,
  filtroVacio,
  leerFiltro,
  limpiarFiltro,
  mismoFiltro,
  normalizarFiltro,
} from "../../../src/filtros/filtro";
import { plantillaGrupo } from "../../../src/filtros/grupos_jugadores";
import { alternarRapido, kGruposRapidos, rapidoActivo, rapidosDelModo } from "../../../src/filtros/rapidos";
import {
  etiquetaTramo,
  kMesas,
  mesaActiva,
  ponerTramoStackEf,
  textoRangoStack,
  tramoStackEf,
} from "../../../src/filtros/tramos";

const kClavesDto = [
  "jugador",
  "alias",
  "grupo",
  "rivalesTipo",
  "acciones",
  "rapidos",
  "etiquetas",
  "marcadas",
  "conNota",
  "boards",
  "gruposMano",
  "buyins",
  "fueraSet",
  "contra",
  "posiciones",
  "manos169",
  "jugadoresMesa",
  "estadisticas",
  "showdown",
  "textos",
  "secuencias",
  "desdeUtc",
  "hastaUtc",
  "stackEfMin",
  "stackEfMax",
  "respuesta",
  "modo",
];

const condicion = (calle: number) => ({ ...nuevaCondicionAccion(), calle });
const categoria = (nombre: string) => ({ nombre, calle: 1, grupos: [[{ no: false, tipo: "palos", numeros: [1] }]] });
const grupoMano = (nombre: string) => ({ nombre, calle: 1, bloques: [[{ no: true, tipo: "fuerza", valores: ["top"] }]] });

// A filter with something in every field, as a user builds it.
function filtroLleno(): FiltroEditable {
  return {
    ...filtroPorDefecto("hero"),
    alias: 3,
    grupo: plantillaGrupo("regulares"),
    contra: { grupo: plantillaGrupo("fishPasivos"), hay: true },
    rivalesTipo: "algun_fish",
    acciones: [condicion(2)],
    rapidos: ["gana", "eliminado", "primera_mano"],
    etiquetas: [4],
    marcadas: true,
    conNota: true,
    boards: [categoria("monocolor") as FiltroEditable["boards"][number]],
    gruposMano: [grupoMano("sin top") as FiltroEditable["gruposMano"][number]],
    buyins: [1100, 550],
    fueraSet: { codigo: "rfi", nombre: "RFI BTN", hecho: ["AKs"], noHecho: ["72o"] },
    posiciones: ["BTN"],
    manos169: ["AKs"],
    jugadoresMesa: [6],
    estadisticas: [{ codigo: "vpip", estado: "hecho" }],
    showdown: true,
    textos: [{ columna: "linea_flop", valores: ["X"], prefijo: true }],
    secuencias: [{ calle: 0, patron: "UTG:R", exacta: true }],
    desdeUtc: 100,
    hastaUtc: 200,
    fechaAtajo: null,
    stackEfMin: 8,
    stackEfMax: 12,
    respuesta: { columna: "frente_flop", valor: "fold" },
  };
}

describe("leerFiltro", () => {
  it.each([[42], [null], [[1, 2]], ["texto"], [undefined]])("of %j is the default filter", (valor) => {
    expect(leerFiltro(valor)).toEqual(filtroPorDefecto());
  });

  it("keeps the first 10 action conditions, 5 boards and hand groups, and a buy-in once", () => {
    const leido = leerFiltro({
      acciones: Array.from({ length: 12 }, (_, i) => condicion(i % 4)),
      boards: Array.from({ length: 7 }, (_, i) => categoria(`b${i}`)),
      gruposMano: Array.from({ length: 7 }, (_, i) => grupoMano(`g${i}`)),
      buyins: [1100, 1100, 1100, 550, -1, 2.5, Number.MAX_SAFE_INTEGER + 2],
    });
    expect(leido.acciones).toHaveLength(10);
    expect(leido.boards.map((b) => b.nombre)).toEqual(["b0", "b1", "b2", "b3", "b4"]);
    expect(leido.gruposMano).toHaveLength(5);
    expect(leido.buyins).toEqual([1100, 550]);
  });

  it("never takes the input's player, alias or off-set condition", () => {
    const leido = leerFiltro({ ...filtroLleno(), jugador: "otro" });
    expect([leido.jugador, leido.alias, leido.fueraSet]).toEqual(["", null, null]);
    expect(leido.grupo?.nombre).toBe(plantillaGrupo("regulares").nombre);
    expect(leido.respuesta).toEqual({ columna: "frente_flop", valor: "fold" });
  });

  it.each<[string, Record<string, unknown>, Partial<FiltroEditable>]>([
    ["unknown rapidos and repeats", { rapidos: ["gana", "x", "gana", "pierde"] }, { rapidos: ["gana", "pierde"] }],
    ["tag ids", { etiquetas: [1, 0, -2, 1.5, "3", 7] }, { etiquetas: [1, 7] }],
    ["table sizes", { jugadoresMesa: [1, 2, 10, 11, 6.5] }, { jugadoresMesa: [2, 10] }],
    ["long positions and classes", { posiciones: ["BTN", "123456789"], manos169: ["AKs", "AKsss"] }, {
      posiciones: ["BTN"],
      manos169: ["AKs"],
    }],
    ["statistic states", { estadisticas: [{ codigo: "vpip", estado: "hecho", x: 1 }, { codigo: "pfr", estado: "si" }] }, {
      estadisticas: [{ codigo: "vpip", estado: "hecho" }],
    }],
    ["text conditions", {
      textos: [
        { columna: "linea_flop", valores: ["X", 5, "y".repeat(41)], prefijo: false },
        { columna: "no_columna", valores: [] },
      ],
    }, { textos: [{ columna: "linea_flop", valores: ["X"] }] }],
    ["sequences", { secuencias: [{ calle: 4, patron: "" }, { calle: 1, patron: "BB:X", exacta: "si" }] }, {
      secuencias: [{ calle: 1, patron: "BB:X", exacta: false }],
    }],
    ["numbers that are not finite", { desdeUtc: Infinity, hastaUtc: "5", stackEfMin: 8, stackEfMax: NaN }, {
      desdeUtc: null,
      hastaUtc: null,
      stackEfMin: 8,
      stackEfMax: null,
    }],
    ["shortcuts and rival types", { fechaAtajo: "manana", rivalesTipo: "solo_fish", showdown: "si" }, {
      fechaAtajo: null,
      rivalesTipo: "solo_fish",
      showdown: null,
    }],
    ["a response switch on another column", { respuesta: { columna: "resp_flop", valor: "call" } }, {}],
    ["an opponent group that does not read", { contra: { grupo: { nombre: 5 }, hay: true } }, { contra: null }],
    ["an opponent group whose hay is not true", { contra: { grupo: plantillaGrupo("rivales"), hay: 1 } }, {
      contra: { grupo: plantillaGrupo("rivales"), hay: false },
    }],
  ])("%s", (_caso, entrada, esperado) => {
    expect(leerFiltro(entrada)).toEqual({ ...filtroPorDefecto(), ...esperado });
  });

  it("cuts lists to their first 169 elements before reading them", () => {
    const posiciones = [...Array.from({ length: 169 }, () => "x".repeat(9)), "BTN"];
    expect(leerFiltro({ posiciones }).posiciones).toEqual([]);
  });
});

describe("normalizarFiltro", () => {
  it.each(["cash", "torneo"] as const)("sends exactly the 27 keys in %s mode, without names", (modo) => {
    const enviado = normalizarFiltro(filtroLleno(), modo);
    expect(Object.keys(enviado)).toEqual(kClavesDto);
    expect(enviado.modo).toBe(modo);
    expect(enviado.grupo).toEqual({
      minManos: 50,
      excluirHeroes: true,
      soloHeroes: false,
      rangos: plantillaGrupo("regulares").rangos,
    });
    expect(Object.keys(enviado.contra ?? {})).toEqual(["grupo", "hay"]);
    expect(enviado.contra?.grupo).not.toHaveProperty("nombre");
    expect(enviado.boards).toEqual([{ calle: 1, grupos: [[{ no: false, tipo: "palos", numeros: [1] }]] }]);
    expect(enviado.gruposMano).toEqual([{ calle: 1, bloques: [[{ no: true, tipo: "fuerza", valores: ["top"] }]] }]);
    expect(enviado.fueraSet).toEqual({ codigo: "rfi", hecho: ["AKs"], noHecho: ["72o"] });
    expect(enviado.textos).toEqual([{ columna: "linea_flop", valores: ["X"], prefijo: true }]);
    expect(Object.keys(enviado.acciones[0])).toHaveLength(15);
  });

  it("drops tournament-only quick filters and buy-ins in cash games", () => {
    const filtro = { ...filtroPorDefecto("yo"), rapidos: ["gana", "eliminado"] as const, buyins: [1100] };
    const f = filtro as unknown as FiltroEditable;
    expect([normalizarFiltro(f, "cash").rapidos, normalizarFiltro(f, "cash").buyins]).toEqual([["gana"], []]);
    expect([normalizarFiltro(f, "torneo").rapidos, normalizarFiltro(f, "torneo").buyins]).toEqual([
      ["gana", "eliminado"],
      [1100],
    ]);
  });

  it.each(["cash", "torneo"] as const)("sends a filter over every mode without a mode, whatever the window's (%s)", (modo) => {
    const filtro = { ...filtroPorDefecto("yo"), rapidos: ["gana", "eliminado"], buyins: [1100], todosLosModos: true };
    const enviado = normalizarFiltro(filtro as FiltroEditable, modo);
    expect(Object.keys(enviado)).toEqual(kClavesDto.filter((c) => c !== "modo"));
    expect([enviado.rapidos, enviado.buyins]).toEqual([["gana", "eliminado"], [1100]]);
    // Copies and the filters built from it keep covering every mode.
    expect(normalizarFiltro({ ...copiarFiltro(filtro as FiltroEditable), posiciones: ["BTN"] }, modo)).not.toHaveProperty("modo");
  });

  it("leaves the filter it was given untouched", () => {
    const filtro = filtroLleno();
    const antes = JSON.stringify(filtro);
    normalizarFiltro(filtro, "cash");
    expect(JSON.stringify(filtro)).toBe(antes);
  });
});

describe("copies and comparisons", () => {
  it("copies deeply: changing the copy leaves the original", () => {
    const original = filtroLleno();
    const copia = copiarFiltro(original);
    copia.grupo?.rangos.push({ codigo: "af", minimo: null, maximo: null });
    copia.boards[0].grupos[0][0].numeros?.push(2);
    copia.acciones[0].tipos.push("raise");
    expect(original).toEqual(filtroLleno());
  });

  it("copies an old stored filter that lacks fields", () => {
    const { rapidos: _r, boards: _b, ...viejo } = filtroPorDefecto("yo");
    expect(copiarFiltro(viejo as FiltroEditable)).toEqual({ ...filtroPorDefecto("yo"), respuesta: null });
  });

  it.each<[string, Partial<FiltroEditable>, Partial<FiltroEditable>, boolean]>([
    ["another subject", { jugador: "a", alias: 2 }, { jugador: "b", grupo: plantillaGrupo("rivales") }, true],
    ["other dates of the same shortcut", { fechaAtajo: "hoy", desdeUtc: 1 }, { fechaAtajo: "hoy", desdeUtc: 2 }, true],
    ["no response switch and a null one", {}, { respuesta: null }, true],
    ["other dates without a shortcut", { desdeUtc: 1 }, { desdeUtc: 2 }, false],
    ["another shortcut", { fechaAtajo: "hoy" }, { fechaAtajo: "ayer" }, false],
    ["another position", { posiciones: ["BTN"] }, { posiciones: ["CO"] }, false],
    ["a prefix condition", { textos: [{ columna: "linea_flop", valores: ["X"] }] }, {
      textos: [{ columna: "linea_flop", valores: ["X"], prefijo: true }],
    }, false],
  ])("mismoFiltro with %s: %s", (_caso, a, b, igual) => {
    expect(mismoFiltro({ ...filtroPorDefecto(), ...a }, { ...filtroPorDefecto(), ...b })).toBe(igual);
  });

  it("filtroVacio and limpiarFiltro", () => {
    expect(filtroVacio(filtroPorDefecto("yo"))).toBe(true);
    const filtro = filtroLleno();
    expect(filtroVacio(filtro)).toBe(false);
    limpiarFiltro(filtro);
    expect([filtro.jugador, filtro.alias, filtro.grupo?.nombre]).toEqual(["hero", 3, plantillaGrupo("regulares").nombre]);
    expect(filtroVacio({ ...filtro, respuesta: null })).toBe(true);
  });
});

describe("stack bands, tables and quick filters", () => {
  it.each<[number | null, number | null, string | null]>([
    [8, 12, "8-12"],
    [8, 13, null],
    [null, 8, "0-8"],
    [25, null, "25+"],
    [null, null, ""],
    [0, 8, null],
  ])("the pair (%s, %s) is the band %j", (stackEfMin, stackEfMax, banda) => {
    expect(tramoStackEf({ stackEfMin, stackEfMax })).toBe(banda);
  });

  it("sets bands, clears on anything else, and labels them", () => {
    const filtro = { stackEfMin: 1 as number | null, stackEfMax: 2 as number | null };
    ponerTramoStackEf(filtro, "20-25");
    expect(filtro).toEqual({ stackEfMin: 20, stackEfMax: 25 });
    ponerTramoStackEf(filtro, "20-26");
    expect(filtro).toEqual({ stackEfMin: null, stackEfMax: null });
    expect(["0-8", "8-12", "25+"].map(etiquetaTramo)).toEqual(["< 8 bb", "8–12 bb", "25+ bb"]);
    expect(textoRangoStack(7.5, null)).toBe("7,5+ bb");
  });

  it("shows a table size active only for its exact list", () => {
    const cuatro = kMesas.find((m) => m.clave === "4a6")!;
    expect(mesaActiva({ jugadoresMesa: [4, 5, 6] }, cuatro)).toBe(true);
    expect(mesaActiva({ jugadoresMesa: [4, 5] }, cuatro)).toBe(false);
    expect(mesaActiva({ jugadoresMesa: [] }, kMesas[0])).toBe(true);
  });

  it("offers the tournament group only in tournaments and sends only valid names", () => {
    expect(rapidosDelModo("cash").map((g) => g.grupo)).toEqual(["preflop", "postflop", "resultado", "sesion"]);
    expect(rapidosDelModo("torneo")).toHaveLength(5);
    expect(rapidosEnviados(["gana_algo", "primera_mano", "otro"], "torneo")).toEqual(["gana_algo", "primera_mano"]);
  });

  it("toggles every entry of the panel on and off", () => {
    for (const entrada of kGruposRapidos.flatMap((g) => g.entradas)) {
      const filtro = filtroPorDefecto();
      alternarRapido(filtro, entrada);
      expect(rapidoActivo(filtro, entrada), entrada.clave).toBe(true);
      alternarRapido(filtro, entrada);
      expect(rapidoActivo(filtro, entrada), entrada.clave).toBe(false);
      expect(filtroVacio(filtro), entrada.clave).toBe(true);
    }
  });

  it("a missed C-Bet replaces a done one on the same statistic", () => {
    const entradas = kGruposRapidos.flatMap((g) => g.entradas);
    const filtro = filtroPorDefecto();
    alternarRapido(filtro, entradas.find((e) => e.clave === "cbet_f")!);
    alternarRapido(filtro, entradas.find((e) => e.clave === "missed_cbet_f")!);
    expect(filtro.estadisticas).toEqual([{ codigo: "cbet_f", estado: "no" }]);
    alternarRapido(filtro, entradas.find((e) => e.clave === "sd_si")!);
    alternarRapido(filtro, entradas.find((e) => e.clave === "sd_no")!);
    expect(filtro.showdown).toBe(false);
  });
});
