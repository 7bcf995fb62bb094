import { readFileSync } from "node:fs";
import { join } from "node:path";

import { describe, expect, it, test } from "vitest";

import {
  codigoIntercambio,
  type DetalleMano,
  manoIntercambioDeDetalle,
  paqueteCalcMano,
  paqueteCalcRango,
  rangoDeEstadistica,
  recortarNombre,
} from "../../../src/intercambio/constructores";

// `detalle_mano` of a recorded tournament hand (antes, an all-in raise, a player whose cards were not shown).
const grabado = JSON.parse(
  readFileSync(join(import.meta.dirname, "datos", "detalle_mano_torneo.json"), "utf8"),
) as DetalleMano;

function codigo(llamada: () => unknown): string {
  try {
    llamada();
  } catch (e) {
    return (e as { codigo: string }).codigo;
  }
  return "";
}

describe("a hand from its detail", () => {
  it("turns the recorded detail into a hand object", () => {
    const conHuecos: DetalleMano = {
      ...grabado,
      jugadores: grabado.jugadores.map((j) => (j.nombre === "Otro" ? { ...j, posicion: null, cartas: "????" } : j)),
    };
    const mano = manoIntercambioDeDetalle(conHuecos, { Villano: "SB" }, "Heroe");
    expect(mano).toEqual({
      talvex: "mano",
      v: 1,
      juego: "torneo",
      ciegas: { sb: 25, bb: 50, ante: 5 },
      jugadores: [
        { pos: "BTN", stack: 3000, nombre: "Heroe", cartas: ["Qh", "Qd"], heroe: true },
        { pos: "SB", stack: 1500, nombre: "SB", cartas: ["Ac", "Js"] },
        { pos: "S3", stack: 2000, nombre: "Otro" },
      ],
      acciones: [
        { calle: "pre", jugador: 1, tipo: "post", cantidad: 25 },
        { calle: "pre", jugador: 2, tipo: "post", cantidad: 50 },
        { calle: "pre", jugador: 0, tipo: "raise", cantidad: 125 },
        { calle: "pre", jugador: 1, tipo: "allin", cantidad: 1495 },
        { calle: "pre", jugador: 2, tipo: "fold" },
        { calle: "pre", jugador: 0, tipo: "call", cantidad: 1370 },
      ],
      board: ["2s", "5h", "9c", "Kd", "4c"],
      resultado: { neto: 31.1, unidad: "bb", ev: 13.51 },
      sala: "pokerstars",
      fecha: "2026-12-02T02:00:00Z",
      enlace: { app: "tracker", clave: "pokerstars:250000000002" },
    });
  });

  it("gives chips without a big blind and no result without a subject", () => {
    const sinCiega = manoIntercambioDeDetalle({ ...grabado, ciegaGrande: 0, ciegaPequena: 0 }, {}, "Villano");
    expect(sinCiega.resultado).toEqual({ neto: -1500, unidad: "chips", ev: -620.47 });
    const anonima = manoIntercambioDeDetalle(grabado, {}, null);
    expect(anonima.resultado).toBeUndefined();
    expect((anonima.jugadores as { heroe?: boolean }[]).some((j) => j.heroe)).toBe(false);
  });
});

describe("ranges and calculator packages", () => {
  it("weighs percentages in steps of 0.001, skipping what is not finite", () => {
    const rango = rangoDeEstadistica(
      [["AA", 100], ["AKs", 33.36], ["72o", 0], ["KK", Number.NaN], ["QQ", 150], ["JJ", -4]],
      "Mi rango · RFI",
      { set: 3 },
    );
    expect(rango).toEqual({
      talvex: "rango",
      v: 1,
      manos: { AA: 1, AKs: 0.334, QQ: 1 },
      nombre: "Mi rango · RFI",
      origen: { app: "tracker", set: 3 },
    });
    expect(codigo(() => rangoDeEstadistica([["AA", 0.04]], "x"))).toBe("rango_vacio");
  });

  test.each([
    ["x".repeat(200), "x".repeat(200)],
    ["x".repeat(201), "x".repeat(199) + "…"],
  ])("recortarNombre of %# characters", (nombre, esperado) => expect(recortarNombre(nombre)).toBe(esperado));

  it("puts a range as the opponent and a hand's known cards as players", () => {
    const rango = rangoDeEstadistica([["AA", 100]], "r");
    expect(paqueteCalcRango(rango)).toMatchObject({ jugadores: [null, rango], board: [], muertas: [] });
    const paquete = paqueteCalcMano("ahkd", ["Qs", "7d", "2c"], ["????", "Tc9c", "", "8h8d", "5s5c"]);
    expect(paquete.jugadores).toEqual([{ mano: ["Ah", "Kd"] }, { mano: ["Tc", "9c"] }, { mano: ["8h", "8d"] }]);
    expect(paqueteCalcMano("AhKd", [], ["??"]).jugadores).toEqual([{ mano: ["Ah", "Kd"] }, null]);
    expect(codigo(() => paqueteCalcMano("????", [], []))).toBe("sin_cartas");
    expect(codigo(() => paqueteCalcMano("Ah", [], []))).toBe("sin_cartas");
  });

  it("gives no code over its limit", () => {
    const rango = rangoDeEstadistica([["AA", 100]], "r");
    const completo = codigoIntercambio(rango);
    expect(completo).toMatch(/^[A-Za-z0-9_-]+$/);
    expect(codigoIntercambio(rango, (completo ?? "").length - 1)).toBeNull();
  });
});
