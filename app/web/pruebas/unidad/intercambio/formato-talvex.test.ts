import { describe, expect, it, test } from "vitest";

import { ErrorFormatoTalvex, TalvexFormato as F } from "../../../src/intercambio/formato-talvex";

const kCodigoAA = "eyJ0YWx2ZXgiOiJyYW5nbyIsInYiOjEsIm1hbm9zIjp7IkFBIjoxfX0";

// The error a call throws, as [codigo, detalle].
function error(llamada: () => unknown): [string, string] {
  try {
    llamada();
  } catch (e) {
    if (e instanceof ErrorFormatoTalvex) {
      expect(e.message).toBe("formato-talvex: " + e.codigo + (e.detalle ? ` (${e.detalle})` : ""));
      return [e.codigo, e.detalle];
    }
    throw e;
  }
  throw new Error("no error");
}

const rango = (manos: unknown, extra: Record<string, unknown> = {}) => ({ talvex: "rango", v: 1, manos, ...extra });

function mano(cambios: Record<string, unknown> = {}) {
  return {
    talvex: "mano",
    v: 1,
    juego: "cash",
    ciegas: { sb: 0.5, bb: 1 },
    jugadores: [
      { pos: "BTN", stack: 100, cartas: ["Ah", "Kd"], heroe: true },
      { pos: "BB", stack: 100 },
    ],
    acciones: [{ calle: "pre", jugador: 0, tipo: "raise", cantidad: 2.5 }],
    board: [],
    ...cambios,
  };
}

const paquete = (cambios: Record<string, unknown> = {}) => ({
  talvex: "calc",
  v: 1,
  jugadores: [{ mano: ["Ah", "Kd"] }, null],
  board: [],
  ...cambios,
});

describe("texts of cards, hand classes and combos", () => {
  test.each([
    ["AKs", true],
    ["22", true],
    ["T9o", true],
    ["KAs", false],
    ["AAs", false],
    ["AK", false],
    ["akS", false],
    [12, false],
  ])("esMano(%j) is %s", (valor, esperado) => expect(F.esMano(valor)).toBe(esperado));

  test.each([
    ["Ah", true, "esCarta"],
    ["ah", false, "esCarta"],
    ["1h", false, "esCarta"],
    ["AhKd", true, "esCombo"],
    ["AhAh", false, "esCombo"],
    ["AhK", false, "esCombo"],
  ] as const)("%s gives %s for %s", (valor, esperado, funcion) => expect(F[funcion](valor)).toBe(esperado));

  test.each([
    ["KdAh", "AhKd", "AKo"],
    ["AsAh", "AhAs", "AA"],
    ["AhKh", "AhKh", "AKs"],
    ["2c3c", "3c2c", "32s"],
  ])("%s normalises to %s, class %s", (combo, normal, clase) => {
    expect(F.normalizarCombo(combo)).toBe(normal);
    expect(F.manoDeCombo(combo)).toBe(clase);
  });

  it("sorts all 169 classes in grid order", () => {
    const todas: string[] = [];
    for (let fila = 0; fila < 13; fila++) {
      for (let col = 0; col < 13; col++) {
        const a = F.RANGOS[fila];
        const b = F.RANGOS[col];
        todas.push(fila === col ? a + b : fila < col ? a + b + "s" : b + a + "o");
      }
    }
    const mezcladas = [...todas].reverse();
    const ordenadas = F.ordenarManos(mezcladas);
    expect(ordenadas).toEqual(todas);
    expect(ordenadas.slice(0, 3)).toEqual(["AA", "AKs", "AQs"]);
    expect(ordenadas.slice(12, 15)).toEqual(["A2s", "AKo", "KK"]);
    expect(mezcladas[0]).toBe("22");
  });

  test.each([
    ["ah kd", ["Ah", "Kd"]],
    ["AH,kD\n2c", ["Ah", "Kd", "2c"]],
    [null, []],
    ["", []],
    [["Qs", "7d"], ["Qs", "7d"]],
  ])("leerCartas(%j)", (valor, esperado) => expect(F.leerCartas(valor)).toEqual(esperado));

  test.each([
    ["ahk", 52, ["campo", "cartas"]],
    ["ahah", 52, ["repetida", "Ah"]],
    ["ahkd2c", 2, ["tamano", "cartas"]],
    ["??", 2, ["campo", "cartas"]],
    [["Ah", "kd"], 52, ["campo", "cartas"]],
  ])("leerCartas(%j, %i) refuses", (valor, limite, esperado) =>
    expect(error(() => F.leerCartas(valor, limite))).toEqual(esperado),
  );
});

describe("ranges", () => {
  it("codes {AA: 1} the same whatever the order of members, and decoding gives it back", () => {
    expect(F.codificar({ talvex: "rango", v: 1, manos: { AA: 1 } })).toBe(kCodigoAA);
    expect(F.codificar({ manos: { AA: 1 }, v: 1, talvex: "rango" })).toBe(kCodigoAA);
    expect(F.codificar(F.decodificar(kCodigoAA))).toBe(kCodigoAA);
    expect(F.decodificar(kCodigoAA)).toEqual({ talvex: "rango", v: 1, manos: { AA: 1 } });
  });

  it("rounds weights to 4 decimals, drops zeros and keeps combos in normal form", () => {
    const r = F.validarRango(rango({ AKs: 0.123456, QQ: 0 }, { combos: { KdAh: 0.5, AsAh: 0 }, nombre: " a\tb " }));
    expect(r).toEqual({ talvex: "rango", v: 1, manos: { AKs: 0.1235 }, combos: { AhKd: 0.5 }, nombre: "a b" });
    expect(Object.keys(r)).toEqual(["talvex", "v", "manos", "combos", "nombre"]);
  });

  test.each([
    ["only zero weights", rango({ AA: 0 }), ["vacio", "rango"]],
    ["no manos", { talvex: "rango", v: 1 }, ["vacio", "rango"]],
    ["a bad class", rango({ KAs: 1 }), ["mano", "KAs"]],
    ["a bad combo", rango({}, { combos: { AhAh: 1 } }), ["combo", "AhAh"]],
    ["a weight above 1", rango({ AA: 1.5 }), ["campo", "manos.AA"]],
    ["a weight as text", rango({ AA: "1" }), ["campo", "manos.AA"]],
    ["an unknown app", rango({ AA: 1 }, { origen: { app: "otra" } }), ["campo", "origen.app"]],
    ["a set with a fraction", rango({ AA: 1 }, { origen: { app: "calc", set: 1.5 } }), ["campo", "origen.set"]],
    ["a long name", rango({ AA: 1 }, { nombre: "x".repeat(201) }), ["tamano", "nombre"]],
    ["21 origin actions", rango({ AA: 1 }, { origen: { app: "calc", acciones: Array(21).fill("r") } }), ["tamano", "origen.acciones"]],
    ["version 2", { ...rango({ AA: 1 }), v: 2 }, ["version", "2"]],
    ["another kind", { ...rango({ AA: 1 }), talvex: "nota" }, ["formato", "nota"]],
    ["not an object", [1], ["formato", "rango"]],
  ])("refuses %s", (_caso, objeto, esperado) => expect(error(() => F.validarRango(objeto))).toEqual(esperado));

  it("writes a range as text", () => {
    expect(F.rangoATexto(rango({ AKs: 0.5, AA: 1 }))).toBe("AA, AKs:0.5");
    expect(F.rangoATexto(rango({ AKo: 1, KK: 0.25 }, { combos: { KdAh: 1 } }))).toBe("KK:0.25, AhKd");
    expect(F.crearRango({ AA: 1 }, { nombre: "x" })).toEqual({ talvex: "rango", v: 1, manos: { AA: 1 }, nombre: "x" });
  });
});

describe("hands", () => {
  it("keeps a valid hand with its members in order", () => {
    const m = F.validarMano(mano({ ciegas: { sb: 0.5, bb: 1, ante: 0 }, sala: "pokerstars", enlace: { app: "tracker", clave: "pokerstars:1" } }));
    expect(Object.keys(m)).toEqual(["talvex", "v", "juego", "ciegas", "jugadores", "acciones", "board", "sala", "enlace"]);
    expect(m.ciegas).toEqual({ sb: 0.5, bb: 1 });
    expect(m.jugadores).toEqual([{ pos: "BTN", stack: 100, cartas: ["Ah", "Kd"], heroe: true }, { pos: "BB", stack: 100 }]);
  });

  const jugador = (cambios: Record<string, unknown>) => ({ pos: "SB", stack: 50, ...cambios });
  const tres = (tercero: Record<string, unknown>) => [...mano().jugadores, jugador(tercero)];
  test.each([
    ["cards of the third player", { jugadores: tres({ cartas: "Ah2c3d" }) }, ["tamano", "jugadores[2].cartas"]],
    ["one card", { jugadores: tres({ cartas: "2c" }) }, ["campo", "jugadores[2].cartas"]],
    ["a shared card", { jugadores: tres({ cartas: "AhQs" }) }, ["repetida", "Ah"]],
    ["a board card a player holds", { board: "Kd7s2c" }, ["repetida", "Kd"]],
    ["no small blind", { ciegas: { bb: 1 } }, ["campo", "ciegas.sb"]],
    ["no blinds", { ciegas: null }, ["campo", "ciegas"]],
    ["11 players", { jugadores: Array.from({ length: 11 }, (_, i) => jugador({ pos: "S" + i })) }, ["campo", "jugadores"]],
    ["one player", { jugadores: [jugador({})] }, ["campo", "jugadores"]],
    ["two heroes", { jugadores: tres({ heroe: true }) }, ["campo", "heroe"]],
    ["an action of no player", { acciones: [{ calle: "pre", jugador: 2, tipo: "fold" }] }, ["campo", "acciones[0].jugador"]],
    ["an unknown street", { acciones: [{ calle: "preflop", jugador: 0, tipo: "fold" }] }, ["campo", "acciones[0].calle"]],
    ["301 actions", { acciones: Array(301).fill({ calle: "pre", jugador: 0, tipo: "check" }) }, ["campo", "acciones"]],
    ["a long position", { jugadores: tres({ pos: "123456789" }) }, ["tamano", "jugadores[2].pos"]],
    ["a link to another app", { enlace: { app: "note", clave: "x" } }, ["campo", "enlace.app"]],
    ["an unknown game", { juego: "mtt" }, ["campo", "juego"]],
  ])("refuses %s", (_caso, cambios, esperado) => expect(error(() => F.validarMano(mano(cambios)))).toEqual(esperado));
});

describe("calculator packages", () => {
  test.each([
    ["a board of 2 cards", { board: "Qs7d" }, ["campo", "board"]],
    ["a hero card on the board", { board: "Qs7dAh" }, ["repetida", "Ah"]],
    ["a dead card in a hand", { muertas: ["Kd"] }, ["repetida", "Kd"]],
    ["four players", { jugadores: [null, null, null, null] }, ["campo", "jugadores"]],
    ["a player of another shape", { jugadores: [{ cartas: "AhKd" }] }, ["campo", "jugadores[0]"]],
    ["results of the wrong length", { resultado: { equity: [0.5] } }, ["campo", "resultado.equity"]],
    ["a range player refused as a range", { jugadores: [rango({ AA: 0 })] }, ["vacio", "rango"]],
  ])("refuses %s", (_caso, cambios, esperado) => expect(error(() => F.validarPaquete(paquete(cambios)))).toEqual(esperado));

  it("links without the results", () => {
    const p = paquete({ board: "Qs7d2c", resultado: { equity: [0.612345, null] } });
    expect(F.validarPaquete(p).resultado).toEqual({ equity: [0.6123, null] });
    const enlace = F.enlaceCalc(p);
    expect(enlace.startsWith("calculadora.php#talvex=")).toBe(true);
    expect(F.leerHash(enlace.split("#")[1])).toEqual({
      talvex: "calc", v: 1, board: ["Qs", "7d", "2c"], muertas: [], jugadores: [{ mano: ["Ah", "Kd"] }, null],
    });
  });
});

describe("notes", () => {
  it("cleans the text to the word and the title's control characters to spaces", () => {
    const nota = F.validarNota({ talvex: "nota", v: 1, titulo: "a\u0007b", carpeta: "estudio", texto: "\n  palabra\u0007\n" });
    expect(nota).toEqual({ talvex: "nota", v: 1, titulo: "a b", carpeta: "estudio", texto: "palabra" });
    expect(F.validarNota({ talvex: "nota", v: 1, titulo: "t", texto: "a\r\nb\rc\td" }).texto).toBe("a\nb\nc\td");
  });

  test.each([
    ["a blank text", { texto: " \n \n" }, ["vacio", "texto"]],
    ["no title", { titulo: " " }, ["campo", "titulo"]],
    ["a long title", { titulo: "x".repeat(121) }, ["tamano", "titulo"]],
    ["a text over 4,000", { texto: "é".repeat(4001) }, ["tamano", "texto"]],
    ["an unknown folder", { carpeta: "otra" }, ["campo", "carpeta"]],
  ])("refuses %s", (_caso, cambios, esperado) =>
    expect(error(() => F.validarNota({ talvex: "nota", v: 1, titulo: "t", texto: "x", ...cambios }))).toEqual(esperado),
  );

  it("writes the fenced block", () => {
    expect(F.bloqueNote({ talvex: "nota", v: 1, titulo: "t", texto: "x" })).toBe(
      '```talvex-nota\n{\n  "talvex": "nota",\n  "v": 1,\n  "titulo": "t",\n  "texto": "x"\n}\n```\n',
    );
  });
});

describe("codes and links", () => {
  test.each([
    ["6,001 characters", "A".repeat(6001), ["tamano", "codigo"]],
    ["not text", 12, ["tamano", "codigo"]],
    ["empty", "", ["codificacion", ""]],
    ["outside base64url", "eyJ0+", ["codificacion", ""]],
    ["bad UTF-8", btoa("\xff\xfe{}").replace(/=+$/, ""), ["codificacion", ""]],
    ["not JSON", btoa("{x").replace(/=+$/, ""), ["codificacion", ""]],
    ["an unknown kind", btoa('{"talvex":"otro","v":1}').replace(/=+$/, ""), ["formato", "otro"]],
  ])("decodificar refuses %s", (_caso, codigo, esperado) => expect(error(() => F.decodificar(codigo))).toEqual(esperado));

  it("keeps non-ASCII text through a code", () => {
    const nota = { talvex: "nota", v: 1, titulo: "Sesión ñ", texto: "€ 😀" };
    expect(F.decodificar(F.codificar(nota))).toEqual(nota);
  });

  test.each([
    ["#talvex=" + kCodigoAA, "rango", "rango"],
    ["a=1&talvex=" + kCodigoAA, "rango", "rango"],
    ["?talvex=" + kCodigoAA + "&b=2", "rango", "rango"],
  ] as const)("leerHash(%s) reads the %s", (texto, tipo, esperado) => expect(F.leerHash(texto, tipo)?.talvex).toBe(esperado));

  it("leerHash refuses another kind and gives null without a code", () => {
    expect(error(() => F.leerHash("#talvex=" + kCodigoAA))).toEqual(["formato", "rango"]);
    expect(F.leerHash("#otra=1&x=talvex")).toBeNull();
  });

  it("refuses a link whose code is too long", () => {
    const cartas = [...F.RANGOS].flatMap((r) => [...F.PALOS].map((p) => r + p));
    const combos = Object.fromEntries(cartas.slice(0, 40).flatMap((a, i) => cartas.slice(i + 1, 40).map((b) => [a + b, 0.1234])));
    expect(error(() => F.enlace(rango({}, { combos }), "p"))).toEqual(["tamano", "codigo"]);
    expect(F.enlace(rango({ AA: 1 }), "editor-rangos.php")).toBe("editor-rangos.php#talvex=" + kCodigoAA);
  });

  it("is the page's global", () => {
    expect(globalThis.TalvexFormato).toBe(F);
  });
});
