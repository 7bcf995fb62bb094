import { afterEach, describe, expect, it } from "vitest";

import {
  agruparMezcla,
  ayudaCeldaMezcla,
  colorValor,
  coloresOpciones,
  type FilaMezcla,
  kPaletasMixtas,
  rotuloOpcion,
  rotuloTamano,
  tramosMezcla,
} from "../../../src/ajustes/paletas";
import { fijarIdiomaActual } from "../../../src/textos/traducir";

const fila = (accion: string, veces: number, tamano?: number, mano = "AKs"): FilaMezcla => ({
  mano,
  accion,
  tamano,
  veces,
});
const claves = (filas: FilaMezcla[], k?: number) => agruparMezcla(filas, k).opciones.map((o) => o.clave);

afterEach(() => fijarIdiomaActual("es"));

describe("agruparMezcla", () => {
  it("keeps the four sizes used most and joins a rare size to its nearest on a log scale", () => {
    const m = agruparMezcla([
      fila("R", 40, 2.5),
      fila("R", 30, 3),
      fila("R", 5, 10),
      fila("R", 8, 4),
      fila("R", 1, 2.2),
    ]);
    expect(m.opciones.map((o) => o.clave)).toEqual(["R:10", "R:4", "R:3", "R:2.5"]);
    expect(m.total.veces["R:2.5"]).toBe(41);
    expect(m.total.total).toBe(84);
  });

  it("shows the all-in first, and it takes one of the k places when it is used enough", () => {
    expect(claves([fila("A", 50), fila("R", 40, 2.5), fila("R", 30, 3), fila("R", 20, 4), fila("R", 5, 6)])).toEqual([
      "A",
      "R:4",
      "R:3",
      "R:2.5",
    ]);
  });

  it("retains the smaller of two sizes with the same count first", () => {
    expect(claves([fila("R", 10, 3), fila("R", 10, 2.5)], 1)).toEqual(["R:2.5"]);
  });

  it("keeps a bet without a size as an option of its own when no bet size is kept", () => {
    const m = agruparMezcla([fila("B", 3), fila("C", 2), fila("X", 1)]);
    expect(m.opciones.map((o) => o.clave)).toEqual(["B:", "C", "X"]);
    expect(rotuloOpcion(m.opciones[0], 1)).toBe("Bet");
  });

  it("maps a raise without a size to the first kept raise", () => {
    const m = agruparMezcla([fila("R", 5, 3), fila("R", 2), fila("F", 4)]);
    expect(m.opciones.map((o) => o.clave)).toEqual(["R:3", "F"]);
    expect(m.total.veces["R:3"]).toBe(7);
  });

  it("maps a size to another letter's kept size, else to the all-in", () => {
    expect(claves([fila("B", 9, 75), fila("R", 1, 300)], 1)).toEqual(["B:75"]);
    expect(claves([fila("A", 9), fila("B", 1, 50)], 1)).toEqual(["A"]);
  });

  it("drops unknown letters and rows without a count; counts per hand", () => {
    const m = agruparMezcla([
      fila("Z", 5),
      fila("C", 0),
      fila("N", 2, undefined, "72o"),
      fila("C", 3, undefined, "72o"),
      fila("F", 1),
    ]);
    expect(m.opciones.map((o) => o.clave)).toEqual(["C", "F", "N"]);
    expect(m.porMano.get("72o")).toEqual({ total: 5, veces: { N: 2, C: 3 } });
    expect(m.porMano.get("AKs")).toEqual({ total: 1, veces: { F: 1 } });
  });
});

describe("colours and labels", () => {
  it("gives the all-in, each raise or bet the next size colour, and the letters their own", () => {
    const opciones = agruparMezcla(
      [fila("A", 1), ...[2, 3, 4, 5, 6, 7].map((t) => fila("R", 10 - t, t)), fila("C", 1), fila("N", 1)],
      7,
    ).opciones;
    const p = kPaletasMixtas.talvex;
    expect(coloresOpciones(opciones)).toEqual([p.allin, ...p.tamanos, p.tamanos[4], p.C, p.N]);
    expect(coloresOpciones(opciones, "pio")[0]).toBe(kPaletasMixtas.pio.allin);
  });

  it.each([
    [2.456, 0, "2.46bb"],
    [2.5, 0, "2.5bb"],
    [66.6, 1, "67%"],
    [100, 3, "100%"],
  ])("rotuloTamano(%s, %s) = %s", (tamano, calle, rotulo) => expect(rotuloTamano(tamano, calle)).toBe(rotulo));

  it("labels N as not done and the all-in as such", () => {
    const [a, r, n] = agruparMezcla([fila("A", 1), fila("R", 1, 2.5), fila("N", 1)]).opciones;
    expect([rotuloOpcion(a, 0), rotuloOpcion(r, 0), rotuloOpcion(n, 0)]).toEqual(["All-in", "Raise 2.5bb", "No lo hace"]);
  });

  it("colours the value classes by palette", () => {
    expect(colorValor("trash", "talvex")).toBe("#666d74");
    expect(colorValor("two_pair_plus", "clasica")).toBe("#e57373");
    expect(colorValor("tpwk", "pio")).toBe("#ffff00");
  });

  it("draws the band from the running shares, grey for a missing colour", () => {
    const m = agruparMezcla([fila("R", 1, 3), fila("C", 2), fila("F", 1)]);
    expect(tramosMezcla({ total: 0, veces: {} }, m.opciones, [])).toEqual([]);
    expect(tramosMezcla(m.total, m.opciones, ["#111", "#222"])).toEqual([
      { color: "#111", desde: 0, hasta: 0.25 },
      { color: "#222", desde: 0.25, hasta: 0.75 },
      { color: "#888", desde: 0.75, hasta: 1 },
    ]);
    // A hand with one option is that option's colour over the whole cell.
    expect(tramosMezcla({ total: 2, veces: { [m.opciones[1].clave]: 2 } }, m.opciones, ["#111", "#222"])).toEqual([{ color: "#222", desde: 0, hasta: 1 }]);
    expect(tramosMezcla({ total: 1, veces: { [m.opciones[2].clave]: 1 } }, m.opciones, ["#111", "#222"])).toEqual([{ color: "#888", desde: 0, hasta: 1 }]);
  });

  it("writes the cell's tooltip in the language", () => {
    fijarIdiomaActual("en");
    const m = agruparMezcla([fila("R", 1, 3), fila("C", 2)]);
    expect(ayudaCeldaMezcla("AKs", m.porMano.get("AKs")!, m.opciones, 0)).toBe(
      "AKs: 3 times. Raise 3bb 33 % (1), Call 67 % (2)",
    );
  });
});
