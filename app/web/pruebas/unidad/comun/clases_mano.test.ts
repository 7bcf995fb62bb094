// The grid of the 169 starting-hand classes.
import { describe, expect, it } from "vitest";

import { kManos169, manoDeCelda } from "../../../src/comun/clases_mano";

describe("hand grid", () => {
  it("puts suited hands above the diagonal and offsuit below, the higher rank first", () => {
    expect([manoDeCelda(0, 1), manoDeCelda(1, 0), manoDeCelda(0, 0), manoDeCelda(12, 11)]).toEqual(["AKs", "AKo", "AA", "32o"]);
    expect(new Set(kManos169).size).toBe(169);
  });
});
