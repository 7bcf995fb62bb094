import { describe, expect, it, test } from "vitest";

import { celdaHoja, reglasHoja } from "../../../src/comun/cartas/caras_mapa";
import { kJuegos } from "../../../src/comun/cartas/juegos";
import { dibujoCarta, elegirJuego, kCodigos, nombreCarta } from "../../../src/comun/cartas/modelo";

// Width and height of a PNG image given as a data: address.
function medidasPng(src: string): [number, number] {
  const bytes = Buffer.from(src.slice(src.indexOf(",") + 1), "base64");
  expect(bytes.subarray(1, 4).toString("latin1")).toBe("PNG");
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

function medidasSvg(src: string): [number, number] {
  const svg = decodeURIComponent(src.slice(src.indexOf(",") + 1));
  const m = /<svg[^>]* width="(\d+)" height="(\d+)"/.exec(svg);
  return [Number(m?.[1]), Number(m?.[2])];
}

describe("choice of skin", () => {
  test.each([
    ["talvex", "oscuro", "talvex"],
    ["talvex", "claro", "talvex"],
    ["talvex-polarized", "oscuro", "polarized-oscuro"],
    ["talvex-polarized", "claro", "polarized-claro"],
    ["talvex-polarized", "azul", "polarized-oscuro"],
    ["talvex-polarized", null, "polarized-oscuro"],
    ["ruzuvoru", "claro", "ruzuvoru"],
    ["clasica-4c", "oscuro", "clasica-4c"],
    ["dorada", "claro", "talvex"],
    [null, "claro", "talvex"],
    [7, "oscuro", "talvex"],
  ])("%s with %s → %s", (skin, tema, juego) => {
    expect(elegirJuego(skin, tema)).toBe(juego);
  });
});

describe("card names", () => {
  test.each([
    ["As", "As de picas"],
    ["Kh", "Rey de corazones"],
    ["Td", "Diez de diamantes"],
    ["7c", "Siete de tréboles"],
    ["2s", "Dos de picas"],
    ["??", "Carta oculta"],
    ["ah", "Carta oculta"],
    ["AH", "Carta oculta"],
    ["", "Carta oculta"],
    ["Ahh", "Carta oculta"],
  ])("%j is %s", (codigo, nombre) => {
    expect(nombreCarta(codigo)).toBe(nombre);
  });
});

describe("drawing a card", () => {
  it("draws a hidden card as the back image where the skin has one, else as a plain box", () => {
    expect(dibujoCarta(kJuegos["clasica-4c"], "??", 38)).toEqual({
      tipo: "dorso",
      src: kJuegos["clasica-4c"].dorso,
      nombre: "Carta oculta",
    });
    for (const juego of ["talvex", "polarized-oscuro", "polarized-claro", "ruzuvoru"] as const) {
      const dibujo = dibujoCarta(kJuegos[juego], "??", 38);
      expect(dibujo.tipo).toBe("caja");
      expect(dibujo.tipo === "caja" && dibujo.ancho).toBeCloseTo((38 * 62) / 83, 10);
    }
    expect(dibujoCarta(kJuegos.talvex, "ah", 30).tipo).toBe("caja");
  });

  it("has every card of every skin at the skin's size", () => {
    const tamanos = {
      talvex: [62, 83],
      "polarized-oscuro": [62, 83],
      "polarized-claro": [62, 83],
      ruzuvoru: [62, 83],
      "clasica-4c": [124, 166],
    } as const;
    for (const [juego, tamano] of Object.entries(tamanos)) {
      const caras = kJuegos[juego as keyof typeof tamanos].caras;
      expect(Object.keys(caras).sort(), juego).toEqual([...kCodigos].sort());
      for (const codigo of kCodigos) {
        const src = caras[codigo];
        expect(src.startsWith("data:image/"), `${juego} ${codigo}`).toBe(true);
        expect(src.startsWith("data:image/png") ? medidasPng(src) : medidasSvg(src), `${juego} ${codigo}`).toEqual(tamano);
      }
    }
    expect(medidasPng(kJuegos["clasica-4c"].dorso!)).toEqual([124, 166]);
  });

  it("gives each card of a set its own image, and the polarized sets differ by theme only", () => {
    for (const juego of Object.values(kJuegos)) expect(new Set(Object.values(juego.caras)).size).toBe(52);
    expect(kJuegos["polarized-oscuro"].caras.As).not.toBe(kJuegos["polarized-claro"].caras.As);
    const svg = decodeURIComponent(kJuegos["polarized-claro"].caras.Kh);
    expect(svg).toContain('fill="#ffffff"');
    expect(svg).toContain('stroke="#ff6a00"');
  });
});

describe("the sheet of bitmap faces", () => {
  it("gives each face a cell of its own, by rank and suit", () => {
    const celdas = kCodigos.map((c) => celdaHoja(c));
    expect(new Set(celdas.map((c) => `${c.columna},${c.fila}`)).size).toBe(52);
    expect(celdaHoja("2c")).toEqual({ columna: 0, fila: 0 });
    expect(celdaHoja("Ah")).toEqual({ columna: 12, fila: 2 });
  });

  test.each([
    ["at one device pixel a page pixel", 1, "width:19px;height:26px", "background-size:247px 104px", ".h.c-Ah{background-position:-228px -52px}"],
    ["at two device pixels a page pixel", 2, "width:19.5px;height:26px", "background-size:253.5px 104px", ".h.c-Ah{background-position:-234px -52px}"],
  ])("sizes and places the faces in page pixels %s", (_caso, escala, caja, tamano, as) => {
    const ancho = Math.round(26 * escala * (62 / 83));
    const reglas = reglasHoja("h", "data:image/png;base64,AA", ancho, 26 * escala, escala).split("\n");
    expect(reglas).toHaveLength(53);
    expect(reglas[0]).toBe(`.h{${caja};background-image:url("data:image/png;base64,AA");${tamano}}`);
    expect(reglas).toContain(as);
  });
});
