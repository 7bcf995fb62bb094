import { describe, expect, it } from "vitest";

import { esClaseMano, fallaFiltro } from "../../../src/filtros/comprobar";
import { type FiltroEditable, filtroPorDefecto, leerFiltro } from "../../../src/filtros/filtro";
import { plantillaGrupo } from "../../../src/filtros/grupos_jugadores";

const kCodigos = new Set(["vpip", "pfr", "rfi"]);
// What a filters file or a link may carry: read as the pages read it, then checked.
const leido = (valor: object) => leerFiltro(valor);
const accion = (cambios: object) => ({ calle: 1, tipos: ["bet"], ...cambios });
const grupo = (cambios: object) => ({ ...plantillaGrupo("regs"), ...cambios });

describe("a filter from outside the page", () => {
  it.each<[string, object, string]>([
    ["an unknown position", { posiciones: ["BTN", "<b>"] }, "posicion desconocida: <b>"],
    ["a stack bound below 0", { stackEfMin: -1 }, "stack efectivo no valido"],
    ["a stack bound above 100,000", { stackEfMax: 100_001 }, "stack efectivo no valido"],
    ["a stack range that is empty", { stackEfMin: 20, stackEfMax: 20 }, "stack efectivo no valido"],
    ["a date that is not a whole second", { desdeUtc: 1.5 }, "fecha no valida"],
    ["a hand class that is no hand", { manos169: ["AA", "AKx"] }, "mano no valida: AKx"],
    ["a pair marked suited", { manos169: ["QQs"] }, "mano no valida: QQs"],
    ["an unknown statistic", { estadisticas: [{ codigo: "xyz", estado: "hecho" }] }, "estadistica desconocida: xyz"],
    ["a sequence out of its alphabet", { secuencias: [{ calle: 0, patron: "r;drop" }] }, "secuencia no valida"],
    ["an empty response", { respuesta: { columna: "frente_flop", valor: "" } }, "respuesta de los rivales no valida"],
    ["an action of six kinds", { acciones: [accion({ tipos: ["bet", "bet", "bet", "bet", "bet", "bet"] })] }, "condicion de accion no valida"],
    ["an action size above 100,000", { acciones: [accion({ tamanoMax: 1e6 })] }, "condicion de accion no valida"],
    ["a group of an unknown statistic", { grupo: grupo({ rangos: [{ codigo: "nada", minimo: 10, maximo: null }] }) }, "estadistica desconocida: nada"],
    ["a group bound above 100 %", { grupo: grupo({ rangos: [{ codigo: "vpip", minimo: 150, maximo: null }] }) }, "grupo de jugadores no valido"],
    ["an opponents' group of eleven ranges", { contra: { grupo: grupo({ rangos: Array(11).fill({ codigo: "vpip", minimo: 1, maximo: 2 }) }), hay: true } }, "grupo de jugadores no valido"],
  ])("with %s is refused as the back end would", (_caso, valor, motivo) => {
    expect(fallaFiltro(leido(valor), kCodigos)).toBe(motivo);
  });

  it("that the back end can run passes, and statistic codes are checked only against a catalogue", () => {
    const bueno: FiltroEditable = leido({
      posiciones: ["UTG+1", " bb "],
      manos169: ["AA", "kqS", "7 2o"],
      stackEfMin: 0,
      stackEfMax: 100_000,
      desdeUtc: 1_700_000_000,
      estadisticas: [{ codigo: "rfi", estado: "oportunidad" }],
      secuencias: [{ calle: 1, patron: "X:B?" }],
      respuesta: { columna: "frente_turn", valor: "call" },
      acciones: [accion({ tipos: ["bet", "raise"], tamanoMin: 0, tamanoMax: 100_000 })],
      grupo: grupo({ rangos: [{ codigo: "vpip", minimo: 0, maximo: 100 }] }),
    });
    expect(fallaFiltro(bueno, kCodigos)).toBeNull();
    expect(fallaFiltro(filtroPorDefecto(), kCodigos)).toBeNull();
    const otra = leido({ estadisticas: [{ codigo: "wtsd", estado: "hecho" }] });
    expect(fallaFiltro(otra, kCodigos)).toBe("estadistica desconocida: wtsd");
    expect(fallaFiltro(otra)).toBeNull();
  });

  it.each<[string, boolean]>([
    ["AA", true],
    ["aks", true],
    ["T9o", true],
    ["A K s", true],
    ["AK", false],
    ["AAo", false],
    ["A1s", false],
    ["AKsx", false],
    ["", false],
  ])("reads %j as a hand class: %s", (texto, clase) => {
    expect(esClaseMano(texto)).toBe(clase);
  });
});
