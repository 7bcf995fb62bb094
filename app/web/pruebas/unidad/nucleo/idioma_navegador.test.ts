import { describe, expect, it } from "vitest";

import { idiomaUtilizable, sanearIdiomaNavegador } from "../../../src/nucleo/idioma_navegador";

describe("the web view's language", () => {
  it.each([
    ["C", "es"],
    ["C.UTF-8", "es"],
    // A well-formed tag of no known language: Intl takes it, the catalogue then falls back by itself.
    ["POSIX", "posix"],
    ["de_DE@euro", "es"],
    ["en-US,fr", "es"],
    ["", "es"],
    [undefined, "es"],
    ["en-US", "en-US"],
    ["fr-ca", "fr-CA"],
    ["ru", "ru"],
    ["pt-BR", "pt-BR"],
  ])("%s is used as %s", (idioma, esperado) => {
    expect(idiomaUtilizable(idioma)).toBe(esperado);
    // Whatever comes out, the formatters take it.
    expect(() => new Intl.NumberFormat(idiomaUtilizable(idioma)).format(1.5)).not.toThrow();
  });

  it("replaces a refused tag in language and languages, and leaves a good one alone", () => {
    const refusado = { language: "C", languages: ["C"] } as unknown as Navigator;
    sanearIdiomaNavegador(refusado);
    expect([refusado.language, [...refusado.languages]]).toEqual(["es", ["es"]]);

    const bueno = { language: "en-US", languages: ["en-US", "en"] } as unknown as Navigator;
    sanearIdiomaNavegador(bueno);
    expect([bueno.language, [...bueno.languages]]).toEqual(["en-US", ["en-US", "en"]]);
  });
});
