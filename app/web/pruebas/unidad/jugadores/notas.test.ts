import { describe, expect, it, test } from "vitest";

import type { DetalleMano } from "../../../src/intercambio/constructores";
import {
  crearCuentasNotas,
  kAvisoNotasJugador,
  leerAvisoNotaMano,
  leerAvisoNotasJugador,
} from "../../../src/jugadores/notas/cuentas_notas";
import { lineaResumenMano } from "../../../src/jugadores/notas/linea_mano";
import {
  crearAlmacenNotasRapidas,
  kClaveNotasRapidas,
  kClaveNotasRapidasAntigua,
} from "../../../src/jugadores/notas/notas_rapidas";
import { traducir } from "../../../src/textos";

const kPropias = [
  "Se tiltea tras perder",
  "Paga demasiado",
  "Farolea en el river",
  "Muy tight",
  "Sobreapuesta con valor",
  "Limpa mucho",
  "Juega lento las fuertes",
  "No se tira ante 3-bet",
];

function almacen(inicial: Record<string, string> = {}) {
  const datos = new Map(Object.entries(inicial));
  return {
    datos,
    getItem: (clave: string) => datos.get(clave) ?? null,
    setItem: (clave: string, texto: string) => void datos.set(clave, texto),
    removeItem: (clave: string) => void datos.delete(clave),
  };
}

function notasRapidas(inicial: Record<string, string> = {}) {
  const a = almacen(inicial);
  const n = crearAlmacenNotasRapidas(a, traducir);
  n.leerNotasRapidas();
  return { n, guardada: () => JSON.parse(a.datos.get(kClaveNotasRapidas) ?? "null") as unknown, a };
}

describe("quick notes", () => {
  test.each([
    ["no key: the built-ins, stored at once", {}, kPropias, true],
    ["the older list after the built-ins, repeats dropped", { [kClaveNotasRapidasAntigua]: '["Paga demasiado", "x", 3]' }, [...kPropias, "x"], true],
    ["a stored list, cleaned", { [kClaveNotasRapidas]: JSON.stringify([" a ", "a", "", 7, "b".repeat(250)]) }, ["a", "b".repeat(200)], false],
    ["a stored value that is not a list", { [kClaveNotasRapidas]: '{"a":1}' }, kPropias, true],
    ["a stored text that is not JSON", { [kClaveNotasRapidas]: "[" }, kPropias, true],
  ])("%s", (_caso, inicial, esperado, escrita) => {
    const { n, guardada } = notasRapidas(inicial);
    expect(n.lista.value).toEqual(esperado);
    if (escrita) expect(guardada()).toEqual(esperado);
  });

  it("keeps at most 50 of a stored list", () => {
    const muchas = Array.from({ length: 60 }, (_, i) => "n" + i);
    expect(notasRapidas({ [kClaveNotasRapidas]: JSON.stringify(muchas) }).n.lista.value).toEqual(muchas.slice(0, 50));
  });

  it("adds, changes, moves and removes, refusing blanks, repeats and a 51st", () => {
    const { n, guardada } = notasRapidas({ [kClaveNotasRapidas]: '["a", "b"]' });
    expect(n.anadirNotaRapida("  " + "c".repeat(250))).toBe(true);
    expect(n.lista.value[2]).toBe("c".repeat(200));
    expect(n.anadirNotaRapida(" a ")).toBe(false);
    expect(n.anadirNotaRapida("   ")).toBe(false);
    expect(n.cambiarNotaRapida(0, "b")).toBe(false);
    expect(n.cambiarNotaRapida(0, " ")).toBe(false);
    expect(n.cambiarNotaRapida(3, "z")).toBe(false);
    expect(n.cambiarNotaRapida(0, "a2")).toBe(true);
    n.moverNotaRapida(0, -1);
    n.moverNotaRapida(0, 1);
    n.quitarNotaRapida("c".repeat(200));
    expect(n.lista.value).toEqual(["b", "a2"]);
    expect(guardada()).toEqual(["b", "a2"]);
    for (let i = 0; i < 48; i++) expect(n.anadirNotaRapida("n" + i)).toBe(true);
    expect(n.anadirNotaRapida("otra")).toBe(false);
    expect(n.lista.value).toHaveLength(50);
  });

  it("follows another window's change of the key", () => {
    const { n, a } = notasRapidas({ [kClaveNotasRapidas]: '["a"]' });
    a.setItem(kClaveNotasRapidas, '["z", "a"]');
    n.leerNotasRapidas();
    expect(n.lista.value).toEqual(["z", "a"]);
  });
});

describe("note counts and notices", () => {
  it("asks in groups of 500, zeroes each answered group and keeps the old counts of a failed one", async () => {
    const pedidos: string[][] = [];
    const cuentas = crearCuentasNotas({
      contar: async (jugadores) => {
        pedidos.push(jugadores);
        if (jugadores.includes("j600")) throw "base de datos: caida";
        return [["j1", 3]];
      },
      avisar: () => undefined,
      ahora: () => 0,
    });
    cuentas.fijarCuentaNotas("j0", 9);
    cuentas.fijarCuentaNotas("j600", 4);
    const nombres = ["", ...Array.from({ length: 1200 }, (_, i) => "j" + i), "j1"];
    await cuentas.actualizarCuentasNotas(nombres);
    expect(pedidos.map((p) => p.length)).toEqual([500, 500, 200]);
    expect(new Set(pedidos.flat()).size).toBe(1200);
    expect(cuentas.cuentaNotas("j0")).toBe(0);
    expect(cuentas.cuentaNotas("j1")).toBe(3);
    expect(cuentas.cuentaNotas("j600")).toBe(4);
  });

  it("announces a count it learns and takes only well-formed notices", () => {
    const avisos: [string, string][] = [];
    const cuentas = crearCuentasNotas({ contar: async () => [], avisar: (c, t) => void avisos.push([c, t]), ahora: () => 5 });
    cuentas.fijarCuentaNotas("Villano", 2);
    expect(avisos).toEqual([[kAvisoNotasJugador, '{"jugador":"Villano","n":2,"t":5}']]);
    expect(cuentas.recibirAvisoNotasJugador('{"jugador":"Villano","n":0,"t":9}')).toEqual({ jugador: "Villano", n: 0 });
    expect(cuentas.cuentaNotas("Villano")).toBe(0);
    expect(avisos).toHaveLength(1);
  });

  test.each([
    ['{"jugador":"a","n":1,"t":1}', { jugador: "a", n: 1 }],
    ['{"jugador":"a","n":-1}', null],
    ['{"jugador":"a","n":1.5}', null],
    ['{"jugador":2,"n":1}', null],
    ["[", null],
    [null, null],
  ])("player notice %s", (texto, esperado) => expect(leerAvisoNotasJugador(texto)).toEqual(esperado));

  test.each([
    ['{"handKey":"k","texto":"x","t":1}', { handKey: "k", texto: "x" }],
    ['{"handKey":"k","texto":null}', { handKey: "k", texto: null }],
    ['{"handKey":"k"}', null],
    ['{"handKey":"k","texto":3}', null],
    ['["k"]', null],
  ])("hand notice %s", (texto, esperado) => expect(leerAvisoNotaMano(texto)).toEqual(esperado));
});

describe("a hand's summary line", () => {
  const jugador = (nombre: string, posicion: string | null, cartas: string | null, neto: number) => ({
    nombre, asiento: 1, posicion, stack: 10000, cartas, neto, netoEv: neto,
  });
  const accion = (calle: string, quien: string, tipo: string, importe: number, totalCalle = importe, allIn = false) => ({
    calle, jugador: quien, tipo, importe, totalCalle, allIn,
  });
  const detalle: DetalleMano = {
    handKey: "pokerstars:1",
    inicioUtc: 1_700_000_000,
    ciegaPequena: 50,
    ciegaGrande: 100,
    ante: 0,
    board: "Qs7d2cJh3s",
    torneo: false,
    jugadores: [jugador("Heroe", "BTN", "AhKd", 550), jugador("Villano", "BB", "????", -550)],
    acciones: [
      accion("preflop", "Villano", "bb", 100),
      accion("preflop", "Heroe", "raise", 250, 250),
      accion("preflop", "Villano", "call", 150, 250),
      accion("flop", "Villano", "check", 0),
      accion("flop", "Heroe", "bet", 300),
      accion("flop", "Villano", "call", 300),
      accion("turn", "Villano", "bet", 1234, 1234, true),
      accion("turn", "Heroe", "fold", 0),
    ],
  };
  const linea = (d: DetalleMano, quien: string) =>
    lineaResumenMano(d, quien, () => "fecha", (c) => traducir("replayer.calle." + c));

  test.each([
    ["Heroe", "fecha · BTN AhKd · Preflop: R 2.5bb · Flop Qs7d2c: B 3bb · Turn Jh: F · +5.5bb"],
    ["Villano", "fecha · BB · Preflop: C 1.5bb · Flop Qs7d2c: X, C 3bb · Turn Jh: B 12.3bb all-in · -5.5bb"],
    ["Nadie", "fecha · ?"],
  ])("for %s", (quien, esperado) => expect(linea(detalle, quien)).toBe(esperado));

  it("shows amounts as 0 when the big blind is 0", () => {
    expect(linea({ ...detalle, ciegaGrande: 0 }, "Heroe")).toBe("fecha · BTN AhKd · Preflop: R 0bb · Flop Qs7d2c: B 0bb · Turn Jh: F · 0bb");
  });
});
