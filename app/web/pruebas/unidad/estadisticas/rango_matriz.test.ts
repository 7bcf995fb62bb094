import { describe, expect, test } from "vitest";

import { kManos169 } from "../../../src/comun/clases_mano";
import type { FilaInforme } from "../../../src/estadisticas/informe";
import { codigoRangoWeb, kLimiteCodigoWeb, porcentajesDeMatriz, rangoDeMatriz } from "../../../src/estadisticas/rango_matriz";
import { ErrorIntercambio } from "../../../src/intercambio/constructores";
import { TalvexFormato } from "../../../src/intercambio/formato-talvex";

// Rows by hand with one statistic entry [oportunidades, porcentaje]; the last row is the total.
function filas(manos: [string | null, number, number | null][]): FilaInforme[] {
  return [...manos, [null, 99, 50] as [null, number, number]].map(([grupo, oportunidades, porcentaje]) => ({
    grupo,
    manos: 10,
    estadisticas: [{ hechos: 0, oportunidades, porcentaje }],
  })) as unknown as FilaInforme[];
}

describe("the matrix's statistic as a range", () => {
  test.each([
    ["hands without opportunities or percentage are left out", [["AA", 5, 80], ["KK", 0, 50], ["QQ", 3, null]], { AA: 0.8 }],
    ["weights step by 0.1 % and are clamped to 100", [["AKs", 4, 33.36], ["72o", 9, 140]], { AKs: 0.334, "72o": 1 }],
    ["a hand at 0.04 % rounds to no weight and is left out", [["AA", 5, 0.04], ["KK", 5, 0.05]], { KK: 0.001 }],
  ] as const)("%s", (_, rows, esperado) => {
    const rango = rangoDeMatriz(filas(rows.map((r) => [...r])), 0, "Tu rango · BTN", "RFI");
    expect(rango.manos).toEqual(esperado);
    expect(rango.nombre).toBe("Tu rango · BTN · RFI");
    expect((rango.origen as { app: string }).app).toBe("tracker");
  });

  test("the total row never counts as a hand", () => {
    expect(porcentajesDeMatriz(filas([["AA", 5, 80]]), 0)).toEqual([["AA", 80]]);
  });

  test.each([
    ["no hand with weight", [["AA", 5, 0.01]]],
    ["no hand at all", []],
  ] as const)("%s is the empty-range error", (_, rows) => {
    let error: unknown = null;
    try {
      rangoDeMatriz(filas(rows.map((r) => [...r])), 0, "x", "RFI");
    } catch (e) {
      error = e;
    }
    expect(error).toBeInstanceOf(ErrorIntercambio);
    expect((error as ErrorIntercambio).codigo).toBe("rango_vacio");
  });

  test("an empty range name leaves only the statistic's name", () => {
    expect(rangoDeMatriz(filas([["AA", 5, 80]]), 0, "", "RFI").nombre).toBe("RFI");
  });
});

describe("the code the web tools open", () => {
  const rango = rangoDeMatriz(filas([["AA", 5, 80], ["AKs", 5, 40]]), 0, "Tu rango", "RFI");

  test("the calculator gets the range as the second player on an empty board; the editor the range itself", () => {
    const calc = TalvexFormato.decodificar(codigoRangoWeb(rango, "calc"));
    expect(calc).toMatchObject({ talvex: "calc", jugadores: [null, { manos: { AA: 0.8, AKs: 0.4 } }], board: [] });
    expect(TalvexFormato.decodificar(codigoRangoWeb(rango, "editor"))).toMatchObject({ talvex: "rango", manos: { AA: 0.8, AKs: 0.4 } });
  });

  test("all 169 classes at distinct weights under the longest name still fit the link", () => {
    const todas = filas(kManos169.map((m, k) => [m, 5, 0.1 + (k * 99.7) / 169] as [string, number, number]));
    const grande = rangoDeMatriz(todas, 0, "n".repeat(200), "RFI");
    expect(Object.keys(grande.manos as object)).toHaveLength(169);
    for (const destino of ["calc", "editor"] as const) expect(codigoRangoWeb(grande, destino)?.length).toBeLessThanOrEqual(kLimiteCodigoWeb);
  });
});
