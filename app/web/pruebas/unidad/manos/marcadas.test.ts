import { describe, expect, it, test } from "vitest";

import { filtroMarcadas, manosExportadas, totalInforme } from "../../../src/manos/marcadas/modelo";
import { formatoEntero, traducir } from "../../../src/textos";

describe("marked hands", () => {
  test.each([
    ["all", { tipo: "todas" } as const, { marcadas: true, conNota: false, etiquetas: [] }],
    ["with a note", { tipo: "conNota" } as const, { marcadas: false, conNota: true, etiquetas: [] }],
    ["one tag", { tipo: "etiqueta", id: 4 } as const, { marcadas: false, conNota: false, etiquetas: [4] }],
  ])("%s keeps the subject and asks its hands", (_caso, seleccion, esperado) => {
    expect(filtroMarcadas("Heroe", 2, seleccion)).toMatchObject({ jugador: "Heroe", alias: 2, ...esperado });
  });

  test.each([
    [[{ manos: 3 }, { manos: 105 }], 105],
    [[], 0],
    ["error", 0],
    [[{ manos: "x" }], 0],
    [[null], 0],
  ])("the report %j totals %d", (filas, total) => {
    expect(totalInforme(filas)).toBe(total);
  });

  it("never claims more exported hands than the file holds", () => {
    expect(traducir("marcadas.exportado", { n: formatoEntero(manosExportadas(60_000)) })).toBe("Exportadas 50.000 manos.");
    expect(manosExportadas(105)).toBe(105);
  });
});
