import { afterEach, describe, expect, it, test } from "vitest";

import type { ContextoHud } from "../../../src/hud/contexto_hud";
import { datosEjemplo, perfilesEjemplo } from "../../../src/hud/ejemplo";
import type { FilaHud } from "../../../src/hud/fila_hud";
import { type Celda, celdaStat, celdaVacia, condicionesPorDefecto, nuevoBloque } from "../../../src/hud/modelo";
import { type EntornoCelda, textoCelda } from "../../../src/hud/texto_celda";
import { abreviarNumero, aplicarVsHeroe, colorUmbral, valorCelda } from "../../../src/hud/valores";
import { fijarIdiomaActual } from "../../../src/textos/traducir";

const fila = (cambios: Partial<FilaHud> = {}): FilaHud => ({
  jugador: "Ana",
  manos: 250,
  netoBb: 12.5,
  agresivasPost: 30,
  callsPost: 10,
  netoSd: 1_250_000,
  netoNosd: -50_000,
  contadores: [
    [30, 100],
    [5, 10],
  ],
  contraHeroe: [
    [6, 60],
    [0, 0],
  ],
  ...cambios,
});
const codigos = ["vpip", "3bet"];

afterEach(() => fijarIdiomaActual("es"));

describe("valorCelda", () => {
  test.each([
    ["manos", fila(), { valor: 250, poca: false }],
    ["manos with 3 hands", fila({ manos: 3 }), { valor: 3, poca: false }],
    ["af", fila(), { valor: 3, hechos: 30, oportunidades: 10, poca: false }],
    ["af without calls", fila({ callsPost: 0 }), { valor: null, poca: false }],
    ["af small", fila({ agresivasPost: 5, callsPost: 14 }), { poca: true }],
    ["chips_sd", fila(), { valor: 12.5, poca: false }],
    ["chips_nosd", fila(), { valor: -0.5, poca: false }],
    ["chips_nosd absent", fila({ netoNosd: null }), { valor: null }],
    ["bb100", fila(), { valor: 5, poca: false }],
    ["bb100 at 80 hands is small", fila({ manos: 80, netoBb: 8 }), { valor: 10, poca: true }],
    ["bb100 at no hands", fila({ manos: 0 }), { valor: null, poca: true }],
    ["vpip", fila(), { valor: 30, hechos: 30, oportunidades: 100, poca: false, contra: { valor: 10, hechos: 6, oportunidades: 60 } }],
    ["3bet small", fila(), { valor: 50, oportunidades: 10, poca: true, contra: { valor: null, oportunidades: 0 } }],
    ["a code not requested", fila(), { valor: null, hechos: 0, oportunidades: 0, poca: true }],
    ["p:f1 formula", fila({ formulas: { f1: 4.2 } }), { valor: 4.2, hechos: 250, oportunidades: 250, poca: false }],
    ["p:f1 formula without value", fila({ formulas: { f1: null }, propias: { f1: [1, 1] } }), { valor: null, hechos: 250 }],
    ["p:x1 filters", fila({ propias: { x1: [3, 12] } }), { valor: 25, hechos: 3, oportunidades: 12, poca: true }],
    ["p:x2 missing", fila({ propias: {} }), { valor: null, oportunidades: 0 }],
  ])("%s", (caso, f, esperado) => {
    const codigo = caso.split(" ")[0] === "a" ? "wtsd" : caso.split(" ")[0];
    expect(valorCelda(codigo, f, codigos, 20)).toMatchObject(esperado);
  });

  it("gives no value and a small sample without a row", () => {
    expect(valorCelda("vpip", undefined, codigos, 0)).toEqual({ valor: null, hechos: 0, oportunidades: 0, poca: true });
  });
});

describe("aplicarVsHeroe", () => {
  const con = (oportunidades: number, valor: number | null = 40) => ({
    valor: 20,
    hechos: 2,
    oportunidades: 10,
    poca: true,
    contra: { valor, hechos: 24, oportunidades },
  });

  test.each([
    ["sustituir 50 with 60: replaced, never small", con(60), { alLado: 0, sustituir: 50 }, { valor: 40, poca: false }, null, true],
    ["sustituir 50 with 40, alLado 10: beside", con(40), { alLado: 10, sustituir: 50 }, { valor: 20, poca: true }, 40, false],
    ["alLado 10 with 5: plain", con(5), { alLado: 10, sustituir: 0 }, { valor: 20 }, null, false],
    ["no vs-hero value", con(60, null), { alLado: 1, sustituir: 1 }, { valor: 20 }, null, false],
    ["both off", con(9000), { alLado: 0, sustituir: 0 }, { valor: 20 }, null, false],
  ])("%s", (_caso, valor, vs, principal, alLado, sustituido) => {
    const r = aplicarVsHeroe(valor, vs);
    expect(r.principal).toMatchObject(principal);
    expect([r.alLado, r.sustituido]).toEqual([alLado, sustituido]);
  });
});

describe("colorUmbral", () => {
  const vpip = celdaStat("vpip").colores;
  test.each([
    [15, "#6fa0ff"],
    [15.01, "#4cc98e"],
    [0, "#6fa0ff"],
    [100, "#ff6b6f"],
    [100.5, undefined],
    [null, undefined],
  ])("%s → %s", (valor, color) => {
    expect(colorUmbral(vpip, valor)).toBe(color);
  });
});

describe("abreviarNumero", () => {
  test.each([
    ["es", 999, "999"],
    ["es", 1234, "1,2k"],
    ["es", 12_345, "12k"],
    ["es", 1_234_567, "1,2M"],
    ["en", 999, "999"],
    ["en", 1234, "1.2k"],
    ["en", 12_345, "12k"],
    ["en", 1_234_567, "1.2M"],
    ["en", 999_400, "999k"],
    ["en", 2000, "2k"],
  ] as const)("%s %i → %s", (idioma, n, texto) => {
    fijarIdiomaActual(idioma);
    expect(abreviarNumero(n)).toBe(texto);
  });
});

describe("textoCelda", () => {
  const entorno: EntornoCelda = {
    vsHeroe: { alLado: 10, sustituir: 0 },
    nombres: new Map([["vpip", "VPIP"]]),
    propias: new Map([["x1", { nombre: "Limp-call", descripcion: "" }]]),
    notasJugador: 0,
    tieneNotaMano: false,
  };
  const bloque = nuevoBloque();
  const stat = (codigo: string, cambios: Partial<Celda> = {}): Celda => ({ ...celdaStat(codigo), ...cambios });
  const rival: ContextoHud = { esHeroe: false, posicion: "BTN", posicionHeroe: "BB", manos: 250, stackBb: 40, enReplayer: false };

  it("writes a statistic with its label, threshold colour, vs-hero value and tooltip", () => {
    const t = textoCelda(stat("vpip", { texto: "V" }), fila(), codigos, bloque, rival, "Ana", entorno);
    expect(t).toEqual({
      texto: "V30",
      color: "#4cc98e",
      poca: false,
      vs: "10",
      subrayado: false,
      ayuda:
        "Jugador: Ana\nVPIP: Pones dinero voluntariamente en el bote preflop (call o subida).\nMuestra: 30 de 100\nContra ti: 10,0 % (6 de 60)",
    });
  });

  it("keeps the hero's own cells free of vs-hero values", () => {
    const t = textoCelda(stat("vpip"), fila(), codigos, bloque, { ...rival, esHeroe: true }, "Yo", entorno);
    expect(t.vs).toBeNull();
  });

  it("draws a small sample in the cell's colour and a missing value as a dash", () => {
    const pequeno = textoCelda(stat("3bet", { color: "#ABCDEF" }), fila(), codigos, bloque, undefined, "Ana", entorno);
    expect(pequeno).toMatchObject({ texto: "50", color: "#ABCDEF", poca: true });
    const nada = textoCelda(stat("af"), undefined, codigos, bloque, undefined, "Ana", entorno);
    expect(nada).toMatchObject({ texto: "–", poca: true });
    expect(nada.ayuda.split("\n")).toEqual(["Jugador: Ana", "AF", "Muestra: 0 de 0"]);
  });

  test.each([
    ["bb100", "bb/100\nMuestra: 250 manos", "5,0"],
    ["chips_sd", "Chips con showdown (miles)\nMuestra: 250 manos", "13"],
    ["p:x1", "Limp-call\nMuestra: 3 de 12", "25"],
    ["p:zz", "(estadística borrada)\nMuestra: 0 de 0", "–"],
    ["wsd", "wsd: Ganas el bote cuando llegas al showdown.\nMuestra: 0 de 0", "–"],
  ])("names %s in its tooltip", (codigo, lineas, texto) => {
    const t = textoCelda(stat(codigo), fila({ propias: { x1: [3, 12] } }), codigos, bloque, undefined, "Ana", entorno);
    expect(t.ayuda).toBe("Jugador: Ana\n" + lineas);
    expect(t.texto).toBe(texto);
  });

  it("shows hands short, and nothing where the conditions fail", () => {
    const manos: Celda = { ...celdaVacia(), tipo: "manos" };
    expect(textoCelda(manos, fila({ manos: 12_345 }), codigos, bloque, undefined, "Ana", entorno)).toMatchObject({
      texto: "12k",
      ayuda: "Jugador: Ana\nManos\nMuestra: 12.345 manos",
    });
    expect(textoCelda(manos, undefined, codigos, bloque, undefined, "Ana", entorno).texto).toBe("–");
    const soloHeroe = { ...stat("vpip"), condiciones: { ...condicionesPorDefecto(), quien: "heroe" as const } };
    expect(textoCelda(soloHeroe, fila(), codigos, bloque, rival, "Ana", entorno)).toMatchObject({ texto: "", ayuda: "", color: null });
    expect(textoCelda(soloHeroe, fila(), codigos, bloque, undefined, "Ana", entorno).texto).toBe("30");
  });

  it("marks notes in orange with their count", () => {
    const nota = (tipo: Celda["tipo"]): Celda => ({ ...celdaVacia(), tipo });
    const con = { ...entorno, notasJugador: 3, tieneNotaMano: true };
    expect(textoCelda(nota("notaJugador"), fila(), codigos, bloque, rival, "Ana", con)).toMatchObject({
      texto: "✎3",
      color: "#ff8c1a",
      ayuda: "Ver las 3 notas de Ana",
    });
    expect(textoCelda(nota("notaJugador"), fila(), codigos, bloque, rival, "Ana", entorno)).toMatchObject({
      texto: "✎",
      ayuda: "Abrir las notas de Ana",
    });
    expect(textoCelda(nota("notaMano"), fila(), codigos, bloque, rival, "Ana", con)).toMatchObject({ texto: "✎", color: "#ff8c1a" });
    expect(textoCelda(nota("notaRapida"), fila(), codigos, bloque, rival, "<b>Ana</b>", entorno)).toMatchObject({
      texto: "✎▾",
      ayuda: "Poner una nota rápida a <b>Ana</b>",
    });
  });
});

describe("datosEjemplo", () => {
  const perfil = (clave: string) => perfilesEjemplo.find((p) => p.clave === clave) ?? perfilesEjemplo[0];

  it("invents pairs from the profile, its factor and the base frequencies", () => {
    const f = datosEjemplo(perfil("maniaco"), ["vpip", "pfr", "rfi", "3bet", "f3bet", "otra"], ["a", "b"]);
    // r = 980 / 4 = 245
    expect(f.contadores).toEqual([
      [113, 245],
      [93, 245],
      [93, 245],
      [39, 245],
      [189, 245],
      [103, 245],
    ]);
    // (17 × 3 × 1.4) mod 90 = 71.4; (17 × 4 × 1.4) mod 90 = 5.2
    expect(f.propias).toEqual({ a: [175, 245], b: [13, 245] });
    expect(f).toMatchObject({ manos: 980, netoBb: 25, agresivasPost: 900, callsPost: 200, netoSd: 4_900_000 });
    expect(datosEjemplo(perfil("fish"), [], [])).toMatchObject({ jugador: "Fish", netoBb: -60, netoSd: -1_200_000, netoNosd: -300_000 });
  });

  it("draws the few-hands profile dimmed under the default minimum sample", () => {
    const nuevo = datosEjemplo(perfil("nuevo"), ["vpip"], []);
    expect(nuevo.contadores).toEqual([[1, 4]]);
    const t = textoCelda(celdaStat("vpip"), nuevo, ["vpip"], nuevoBloque(), undefined, "x", {
      vsHeroe: { alLado: 0, sustituir: 0 },
      nombres: new Map(),
      propias: new Map(),
      notasJugador: 0,
      tieneNotaMano: false,
    });
    expect(t.poca).toBe(true);
    expect(nuevo.jugador).toBe("Pocas manos");
  });
});
