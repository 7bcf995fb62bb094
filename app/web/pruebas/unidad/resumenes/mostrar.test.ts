import { describe, expect, it } from "vitest";

import { leerCelda } from "../../../src/resumenes/modelo";
import { alfaMatriz, manoEn, nombreCodigo, tituloCelda, valorMostrado } from "../../../src/resumenes/mostrar";
import type { EstadisticaPropia } from "../../../src/estadisticas/propias";

const catalogo = [{ codigo: "vpip", nombre: "VPIP" }];
const propias = [
  { id: "a", nombre: "Mía", tipo: "filtros" },
] as EstadisticaPropia[];

describe("a statistic cell's value", () => {
  it.each([
    // opportunities, minimum sample, muestra, dimmed, subscript
    [15, 20, true, true, "15"],
    [15, 20, false, true, null],
    [20, 20, true, false, "20"],
    [null, 20, true, false, null],
  ])("%s opportunities under a minimum of %s (muestra %s)", (n, minimo, muestra, atenuado, sub) => {
    const celda = leerCelda({ tipo: "stat", codigo: "vpip", decimales: 1, muestra });
    const v = valorMostrado(celda, { valor: 23.456, oportunidades: n }, minimo);
    expect(v).toMatchObject({ texto: "23,5", atenuado, muestra: sub });
  });

  it("takes the first band reaching the value, else the cell's colour; no value shows nothing", () => {
    const celda = leerCelda({ tipo: "stat", codigo: "vpip", color: "#111111", colores: [{ hasta: 20, color: "#00ff00" }, { hasta: 40, color: "#ff0000" }] });
    expect(valorMostrado(celda, { valor: 20, oportunidades: 5 }, 0)?.color).toBe("#00ff00");
    expect(valorMostrado(celda, { valor: 30, oportunidades: 5 }, 0)?.color).toBe("#ff0000");
    expect(valorMostrado(celda, { valor: 50, oportunidades: 5 }, 0)?.color).toBe("#111111");
    expect(valorMostrado(celda, { valor: null, oportunidades: 5 }, 0)).toBeNull();
    expect(valorMostrado(celda, undefined, 0)).toBeNull();
  });
});

describe("names and tooltips", () => {
  it.each([
    ["vpip", "VPIP"],
    ["wtsd", "wtsd"],
    ["manos", "Manos"],
    ["bb100_ev", "bb/100 EV"],
    ["p:a", "Mía"],
    ["p:x", "(estadística borrada)"],
  ])("%s is named %s", (codigo, nombre) => expect(nombreCodigo(codigo, catalogo, propias)).toBe(nombre));

  it("names the opportunities when known and says when no statistic is chosen", () => {
    expect(tituloCelda("vpip", "VPIP", { valor: 1, oportunidades: 1234 })).toBe("VPIP · 1234 oportunidades");
    expect(tituloCelda("vpip", "VPIP", { valor: 1, oportunidades: null })).toBe("VPIP");
    expect(tituloCelda("", "", undefined)).toBe("Sin elegir");
  });
});

describe("the hand matrix", () => {
  it.each([
    [0, 0, "AA"],
    [0, 1, "AKs"],
    [1, 0, "AKo"],
    [12, 11, "32o"],
    [11, 12, "32s"],
  ])("row %s column %s is %s", (i, j, mano) => expect(manoEn(i, j)).toBe(mano));

  it.each([
    [0, "0.150"],
    [0.5, "0.525"],
    [1, "0.900"],
    [2, "0.900"],
  ])("shade for %s is %s", (x, alfa) => expect(alfaMatriz(x)).toBe(alfa));
});
