import { afterEach, describe, expect, it, vi } from "vitest";

import {
  claseSigno,
  formatoEntero,
  formatoFechaHora,
  formatoImporte,
  formatoImporteUnidad,
  formatoNumero,
  idiomaActual,
  type Idioma,
  kSinValor,
  partirCartas,
  traducir,
  traducirCantidad,
} from "../../../src/textos";
import { type AlmacenIdioma, elegirIdioma, guardarEleccionIdioma, kClaveIdioma, resolverIdioma } from "../../../src/textos/idioma";
import { elegirIdiomaDelDocumento, seguirIdiomaDeOtraVentana } from "../../../src/textos/idioma_documento";
import { fijarIdiomaActual } from "../../../src/textos/traducir";

afterEach(() => {
  fijarIdiomaActual("es");
  localStorage.clear();
  vi.restoreAllMocks();
});

describe("traducir", () => {
  it("fills placeholders and keeps those without a value", () => {
    expect(traducir("cabecera.enBase", { manos: "1.234" })).toBe("1.234 manos en la base");
    expect(traducir("cabecera.enBase")).toBe("{manos} manos en la base");
    expect(traducir("cabecera.enBase", { manos: null })).toBe("{manos} manos en la base");
    expect(traducir("cabecera.enBase", { manos: 0 })).toBe("0 manos en la base");
  });

  it("falls back to the key and shows the current language", () => {
    expect(traducir("no.existe")).toBe("no.existe");
    fijarIdiomaActual("en");
    expect(traducir("comun.cerrar")).toBe("Close");
  });

  // Texts worded for the place that shows them: a placeholder, the end of a sentence, a button, a title.
  it.each([
    ["propias.elegir", "Elige…"],
    ["propias.vistaSinJugador", "elige un jugador en la barra para verla."],
    ["resumenes.editarPropia", "Editar propia"],
    ["informe.verDetalle", "Ver el detalle de esta estadística"],
  ])("%s reads %j", (clave, texto) => {
    expect(traducir(clave)).toBe(texto);
  });

  it.each([
    ["es", 1, "1 cuenta"],
    ["es", 2, "2 cuentas"],
    ["es", 0, "0 cuentas"],
    ["en", 1, "1 account"],
    ["en", 0, "0 accounts"],
    ["fr", 1, "1 compte"],
    ["ru", 21, "Аккаунтов: 21"],
  ] as const)("counts in %s: %d reads %j", (idioma, n, texto) => {
    fijarIdiomaActual(idioma);
    expect(traducirCantidad("alias.cuentas", n, { n })).toBe(texto);
  });

  it("counts with the key's own text when it has no singular form", () => {
    expect(traducirCantidad("notasRapidas.texto", 1, { n: 1 })).toBe("Texto de la nota rápida 1");
    expect(traducirCantidad("torneos.ultimos", 1, { n: 1 })).toBe("Último torneo");
    expect(traducirCantidad("torneos.ultimos", 3, { n: 3 })).toBe("Últimos 3 torneos");
  });

  it("never reads markup", () => {
    expect(traducir("cabecera.enBase", { manos: "<b>2</b>" })).toBe("<b>2</b> manos en la base");
  });
});

describe("choosing the language", () => {
  it.each<[string | null, string | undefined, Idioma]>([
    [null, "pt-BR", "es"],
    [null, "en-US", "en"],
    [null, "fr-CA", "fr"],
    [null, "ru-RU", "ru"],
    [null, "", "es"],
    [null, undefined, "es"],
    ["auto", "RU", "ru"],
    ["de", "en-GB", "en"],
    ["fr", "en-US", "fr"],
    ["es", "ru-RU", "es"],
  ])("stored %j with a web view in %j → %s", (guardada, navegador, idioma) => {
    if (guardada !== null) localStorage.setItem(kClaveIdioma, guardada);
    vi.spyOn(navigator, "language", "get").mockReturnValue(navegador as string);
    expect(elegirIdiomaDelDocumento()).toBe(idioma);
    expect(idiomaActual()).toBe(idioma);
    expect(document.documentElement.lang).toBe(idioma);
  });

  it("an unreadable store gives auto", () => {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    vi.spyOn(navigator, "language", "get").mockReturnValue("fr-FR");
    expect(elegirIdiomaDelDocumento()).toBe("fr");
  });

  // The settings store of the installation, as the mirror gives it: whatever the web view keeps.
  function almacenFalso(inicial: string | null, acepta = true) {
    const guardados: [string, string][] = [];
    const almacen: AlmacenIdioma = {
      getItem: (clave) => (clave === kClaveIdioma ? inicial : null),
      guardarYa: async (clave, texto) => {
        guardados.push([clave, texto]);
        return acepta;
      },
    };
    return { almacen, guardados };
  }

  it.each<[string | null, string, Idioma]>([
    ["en", "es-ES", "en"],
    ["auto", "fr-FR", "fr"],
    [null, "ru-RU", "ru"],
    ["xx", "en-GB", "en"],
  ])("reads the choice %j from the installation's store in a web view in %s → %s", (guardada, navegador, idioma) => {
    localStorage.setItem(kClaveIdioma, "ru");
    expect(elegirIdioma(navegador, almacenFalso(guardada).almacen)).toBe(idioma);
  });

  it.each([true, false])("keeps a new choice in the store and answers whether it took it (%s)", async (acepta) => {
    const { almacen, guardados } = almacenFalso(null, acepta);
    expect(await guardarEleccionIdioma("fr", almacen)).toBe(acepta);
    expect(guardados).toEqual([[kClaveIdioma, "fr"]]);
  });

  it("a language without a table gives Spanish", () => {
    expect(resolverIdioma("auto", "de-DE")).toBe("es");
  });

  // Another window's choice arrives as a storage event of the web view's own local storage.
  it.each<[string, string | null, string, boolean]>([
    ["a choice giving another language", kClaveIdioma, "en", true],
    ["auto in a web view of another language", kClaveIdioma, "auto", true],
    ["a choice giving this language", kClaveIdioma, "es", false],
    ["another key", "talvex-tracker.tema.v1", "en", false],
    ["a notice naming every key", null, "fr", true],
  ])("%s reloads this window: %s", (_, clave, eleccion, recarga) => {
    vi.spyOn(navigator, "language", "get").mockReturnValue("ru-RU");
    fijarIdiomaActual("es");
    const recargar = vi.fn();
    const dejar = seguirIdiomaDeOtraVentana(recargar);
    localStorage.setItem(kClaveIdioma, eleccion);
    window.dispatchEvent(new StorageEvent("storage", { key: clave, newValue: eleccion }));
    dejar();
    window.dispatchEvent(new StorageEvent("storage", { key: clave, newValue: eleccion }));
    expect(recargar).toHaveBeenCalledTimes(recarga ? 1 : 0);
  });
});

describe("formats", () => {
  const en = (f: () => string) => {
    fijarIdiomaActual("en");
    return f();
  };

  it.each<[Idioma, () => string, string | RegExp]>([
    ["en", () => formatoImporte(150), "1.5"],
    ["es", () => formatoImporte(150), "1,5"],
    ["en", () => formatoImporte(200, true), "+2"],
    ["en", () => formatoImporte(-200, true), "-2"],
    ["en", () => formatoImporte(0, true), "0"],
    ["en", () => formatoImporte(123456), "1,234.56"],
    ["en", () => formatoImporte(12345), "123.45"],
    ["en", () => formatoImporteUnidad(250, 100, "bb"), "2.5 bb"],
    ["en", () => formatoImporteUnidad(300, 100, "bb"), "3 bb"],
    ["en", () => formatoImporteUnidad(300, 100, "bb", true), "+3 bb"],
    ["en", () => formatoImporteUnidad(-3, 100, "bb", true), "0 bb"],
    ["en", () => formatoImporteUnidad(333, 100, "bb"), "3.3 bb"],
    ["en", () => formatoImporteUnidad(250, 0, "bb"), "2.5"],
    ["en", () => formatoImporteUnidad(250, 100, "fichas"), "2.5"],
    ["es", () => formatoImporteUnidad(250, 100, "bb"), "2,5 bb"],
    ["en", () => formatoNumero(null), "–"],
    ["en", () => formatoNumero(Number.NaN), "–"],
    ["en", () => formatoNumero(Infinity, 2), "–"],
    ["en", () => formatoNumero(12.345), "12.3"],
    ["en", () => formatoNumero(12, 2), "12.00"],
    ["en", () => formatoNumero(12.6, 0), "13"],
    ["es", () => formatoNumero(12.345, 2), "12,35"],
    ["es", () => formatoEntero(1234), "1234"],
    ["en", () => formatoEntero(1234), "1,234"],
    ["es", () => formatoEntero(12345), "12.345"],
    ["fr", () => formatoEntero(12345), /^12\s345$/],
    ["ru", () => formatoEntero(12345), /^12\s345$/],
    ["fr", () => formatoNumero(1.5), "1,5"],
    ["ru", () => formatoImporte(123456), /^1\s234,56$/],
  ])("%s: %s", (idioma, f, esperado) => {
    fijarIdiomaActual(idioma);
    if (typeof esperado === "string") expect(f()).toBe(esperado);
    else expect(f()).toMatch(esperado);
  });

  it("dates in the language and the computer's time zone", () => {
    const segundos = Date.UTC(2024, 2, 5, 14, 7) / 1000;
    const local = new Date(segundos * 1000);
    const texto = en(() => formatoFechaHora(segundos));
    expect(texto).toContain(String(local.getDate()));
    expect(texto).toContain(String(local.getMinutes()).padStart(2, "0"));
    expect(texto).toMatch(/24/);
    fijarIdiomaActual("es");
    expect(formatoFechaHora(segundos)).not.toBe(texto);
  });

  // The class follows what is shown: a value whose text rounds to zero is neutral, whatever its sign.
  it.each([
    [3, 1, "gana"],
    [-0.5, 1, "pierde"],
    [0, 1, ""],
    [0.04, 1, ""],
    [-0.04, 1, ""],
    [-0.4, 0, ""],
    [0.6, 0, "gana"],
    [-0.005, 2, "pierde"],
    [-0.004, 2, ""],
    [0.05, 1, "gana"],
    [-1e-9, 3, ""],
  ])("claseSigno(%s shown with %i decimals) = %j", (n, decimales, clase) =>
    expect(claseSigno(n, formatoNumero(n, decimales))).toBe(clase),
  );

  it.each([
    ["an amount below half a hundredth", 0.4, "", () => formatoImporte(0.4, true)],
    ["an amount in big blinds", -4, "", () => formatoImporteUnidad(-4, 100, "bb", true)],
    ["a missing value", 5, "", () => kSinValor],
    ["an amount of one hundredth", -1, "pierde", () => formatoImporte(-1, true)],
  ])("claseSigno of %s", (_, valor, clase, texto) => expect(claseSigno(valor, texto())).toBe(clase));

  it.each([
    ["AhKd", ["Ah", "Kd"]],
    ["", []],
    ["Td9c8s", ["Td", "9c", "8s"]],
  ])("partirCartas(%j)", (texto, cartas) => expect(partirCartas(texto)).toEqual(cartas));
});
