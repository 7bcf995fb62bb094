import { describe, expect, it, test } from "vitest";

import { condicionDeTramo, leerTramosTamano, textoTramo, tramosDeEdicion } from "../../../src/estadisticas/tramos_tamano";

describe("bet-size buckets", () => {
  test.each([
    ["unreadable bounds dropped", [{ desde: "a", hasta: 5 }, { desde: 1, hasta: "x" }, { desde: 1 }], []],
    ["hasta not above desde dropped", [{ desde: 50, hasta: 50 }, { desde: 60, hasta: 40 }], []],
    ["clamped to 0..1000", [{ desde: -5, hasta: 2000 }], [{ desde: 0, hasta: 1000 }]],
    [
      "duplicates dropped and sorted, open last",
      [{ desde: 33, hasta: null }, { desde: 0, hasta: 33 }, { desde: 33, hasta: 50 }, { desde: 0, hasta: 33 }],
      [{ desde: 0, hasta: 33 }, { desde: 33, hasta: 50 }, { desde: 33, hasta: null }],
    ],
    ["not a list", { desde: 0, hasta: 10 }, []],
  ])("%s", (_caso, valor, esperado) => {
    expect(leerTramosTamano(valor)).toEqual(esperado);
  });

  it("keeps twelve at most", () => {
    expect(leerTramosTamano(Array.from({ length: 15 }, (_, i) => ({ desde: i, hasta: i + 1 })))).toHaveLength(12);
  });

  it("puts a 33 % bet in 0–33 only, not in 33+", () => {
    const [bajo, alto] = leerTramosTamano([{ desde: 0, hasta: 33 }, { desde: 33, hasta: null }]).map((t) => condicionDeTramo(t, 1));
    const dentro = (c: { tamanoMin: number | null; tamanoMax: number | null }, x: number) =>
      (c.tamanoMin === null || x >= c.tamanoMin) && (c.tamanoMax === null || x <= c.tamanoMax);
    expect(bajo).toMatchObject({ calle: 1, tipos: ["bet", "raise"], tamanoMin: null, tamanoMax: 33, rival: false });
    expect(alto).toMatchObject({ tamanoMin: 33.01, tamanoMax: null });
    expect([dentro(bajo, 33), dentro(alto, 33)]).toEqual([true, false]);
    expect(textoTramo({ desde: 0, hasta: 33 })).toBe("0–33 %");
    expect(textoTramo({ desde: 33, hasta: null })).toBe("33 %+");
  });
});

describe("the bucket editor's fields", () => {
  test.each([
    ["an empty upper bound has no limit", [{ desde: "100", hasta: "" }], [{ desde: 100, hasta: null }]],
    ["an empty or unreadable lower bound is 0", [{ desde: "", hasta: "10" }, { desde: "x", hasta: "20" }], [{ desde: 0, hasta: 10 }, { desde: 0, hasta: 20 }]],
    ["an upper bound below the lower one drops the bucket", [{ desde: "50", hasta: "40" }, { desde: "0", hasta: "33,5" }], [{ desde: 0, hasta: 33.5 }]],
    ["bounds past 1000 are held at 1000", [{ desde: "900", hasta: "5000" }], [{ desde: 900, hasta: 1000 }]],
  ])("%s", (_caso, filas, esperado) => {
    expect(tramosDeEdicion(filas)).toEqual(esperado);
  });
});
