import { afterEach, beforeEach, describe, expect, it } from "vitest";

import { crearPreferencias, kColumnasPorDefecto, type Preferencias } from "../../../src/ajustes/preferencias";
import { aplicarTemaAlDocumento } from "../../../src/ajustes/tema_documento";
import type { AlmacenTexto } from "../../../src/comun/clave_ajuste";
import { filtroPorDefecto } from "../../../src/filtros/filtro";
import { seguirCambiosEn } from "../../../src/nucleo/espejo";
import { almacenFalso } from "../filtros/almacen";

const k = (nombre: string) => `talvex-tracker.${nombre}.v1`;

let abiertas: (() => void)[] = [];
// As the main script does: the window's preferences, with the theme applied to the document.
const crear = (almacen: AlmacenTexto, ventana: EventTarget = new EventTarget()) => {
  const p = crearPreferencias(almacen, seguirCambiosEn(ventana));
  abiertas.push(p.dejar, aplicarTemaAlDocumento(p));
  return p;
};

afterEach(() => {
  for (const dejar of abiertas) dejar();
  abiertas = [];
});

describe("reading the preferences", () => {
  it("gives every default on an empty store", () => {
    const p = crear(almacenFalso().almacen);
    expect({
      columnas: p.columnas.value,
      filtros: p.filtros.value,
      paleta: p.paleta.value,
      paletaMixta: p.paletaMixta.value,
      huecoSesionMin: p.huecoSesionMin.value,
      tema: p.tema.value,
      skinCartas: p.skinCartas.value,
      detallesManos: p.detallesManos.value,
      vistaPreviaManos: p.vistaPreviaManos.value,
      nombresAnonimos: p.nombresAnonimos.value,
      notaManoVisible: p.notaManoVisible.value,
      barraFiltrosVisible: p.barraFiltrosVisible.value,
      aliasPropio: p.aliasPropio.value,
    }).toEqual({
      columnas: kColumnasPorDefecto,
      filtros: [],
      paleta: "talvex",
      paletaMixta: "talvex",
      huecoSesionMin: 30,
      tema: "oscuro",
      skinCartas: "talvex",
      detallesManos: false,
      vistaPreviaManos: false,
      nombresAnonimos: false,
      notaManoVisible: true,
      barraFiltrosVisible: false,
      aliasPropio: null,
    });
  });

  it.each<[string, string, keyof Preferencias, unknown]>([
    ["tema", '"azul"', "tema", "oscuro"],
    ["tema", "claro", "tema", "oscuro"],
    ["tema", '"claro"', "tema", "claro"],
    ["hueco-sesion", "2.5", "huecoSesionMin", 30],
    ["hueco-sesion", "300", "huecoSesionMin", 30],
    ["hueco-sesion", "4", "huecoSesionMin", 30],
    ["hueco-sesion", "240", "huecoSesionMin", 240],
    ["alias-propio", '"7"', "aliasPropio", null],
    ["alias-propio", "7", "aliasPropio", 7],
    ["alias-propio", "7.5", "aliasPropio", null],
    ["columnas", '["vpip", 3]', "columnas", kColumnasPorDefecto],
    ["columnas", '["vpip","pfr"]', "columnas", ["vpip", "pfr"]],
    ["paleta", '"pio"', "paleta", "pio"],
    ["paleta-mixta", '"rosa"', "paletaMixta", "talvex"],
    ["skin-cartas", '"clasica-4c"', "skinCartas", "clasica-4c"],
    ["skin-cartas", '"roja"', "skinCartas", "talvex"],
    ["nota-mano-visible", '"false"', "notaManoVisible", true],
    ["nota-mano-visible", "false", "notaManoVisible", false],
    ["manos-detalles", "{", "detallesManos", false],
    ["filtros", '[{"nombre":"a","filtro":{}},{"nombre":2,"filtro":{}}]', "filtros", []],
  ])("%s stored as %s reads %j", (clave, texto, campo, esperado) => {
    const { almacen } = almacenFalso({ [k(clave)]: texto });
    const p = crear(almacen);
    expect((p[campo] as { value: unknown }).value).toEqual(esperado);
    expect(almacen.setItem).not.toHaveBeenCalled();
  });

  it("lays each saved filter over the default filter", () => {
    const texto = '[{"nombre":"a","filtro":{"posiciones":["BTN"],"ajena":1}}]';
    const p = crear(almacenFalso({ [k("filtros")]: texto }).almacen);
    expect(p.filtros.value).toEqual([{ nombre: "a", filtro: { ...filtroPorDefecto(), posiciones: ["BTN"] } }]);
  });
});

describe("the setters", () => {
  it.each<[string, (p: Preferencias) => void, keyof Preferencias, unknown]>([
    ["hueco-sesion", (p) => p.fijarHuecoSesion(300), "huecoSesionMin", 240],
    ["hueco-sesion", (p) => p.fijarHuecoSesion(3), "huecoSesionMin", 5],
    ["hueco-sesion", (p) => p.fijarHuecoSesion(32.4), "huecoSesionMin", 32],
    ["tema", (p) => p.fijarTema("claro"), "tema", "claro"],
    ["columnas", (p) => p.fijarColumnas(["wtsd"]), "columnas", ["wtsd"]],
    ["alias-propio", (p) => p.fijarAliasPropio(4), "aliasPropio", 4],
    ["manos-detalles", (p) => p.fijarDetallesManos(true), "detallesManos", true],
    ["manos-vista-previa", (p) => p.fijarVistaPreviaManos(true), "vistaPreviaManos", true],
    ["nota-mano-visible", (p) => p.fijarNotaManoVisible(false), "notaManoVisible", false],
    ["barra-filtros-visible", (p) => p.fijarBarraFiltrosVisible(false), "barraFiltrosVisible", false],
    ["nombres-anonimos", (p) => p.fijarNombresAnonimos(true), "nombresAnonimos", true],
    ["skin-cartas", (p) => p.fijarSkinCartas("ruzuvoru"), "skinCartas", "ruzuvoru"],
    ["paleta", (p) => p.fijarPaleta("clasica"), "paleta", "clasica"],
    ["paleta-mixta", (p) => p.fijarPaletaMixta("pio"), "paletaMixta", "pio"],
  ])("%s", (clave, fijar, campo, esperado) => {
    const { datos, almacen } = almacenFalso();
    const p = crear(almacen);
    fijar(p);
    expect((p[campo] as { value: unknown }).value).toEqual(esperado);
    expect(JSON.parse(datos.get(k(clave)) as string)).toEqual(esperado);
  });

  it("keeps the stored gap for a value that is no number", () => {
    const { almacen } = almacenFalso();
    const p = crear(almacen);
    p.fijarHuecoSesion(Number.NaN);
    expect(p.huecoSesionMin.value).toBe(30);
    expect(almacen.setItem).not.toHaveBeenCalled();
  });

  it("applies the theme at once", () => {
    const p = crear(almacenFalso().almacen);
    p.fijarTema("claro");
    expect(document.documentElement.dataset.tema).toBe("claro");
    p.fijarTema("oscuro");
    expect(document.documentElement.dataset.tema).toBe("oscuro");
  });
});

describe("following other windows", () => {
  let datos: Map<string, string>;
  let p: Preferencias;
  const ventana = new EventTarget();
  const cambio = (clave: string, texto: string) => {
    datos.set(clave, texto);
    ventana.dispatchEvent(Object.assign(new Event("storage"), { key: clave }));
  };

  beforeEach(() => {
    const falso = almacenFalso();
    datos = falso.datos;
    p = crear(falso.almacen, ventana);
  });

  it("re-reads the anonymous names, the hand note switch and the saved filters", () => {
    cambio(k("nombres-anonimos"), "true");
    cambio(k("nota-mano-visible"), "false");
    cambio(k("filtros"), '[{"nombre":"x","filtro":{}}]');
    expect(p.nombresAnonimos.value).toBe(true);
    expect(p.notaManoVisible.value).toBe(false);
    expect(p.filtros.value).toEqual([{ nombre: "x", filtro: filtroPorDefecto() }]);
  });

  it("keeps the theme and the rest until reloaded", () => {
    cambio(k("tema"), '"claro"');
    cambio(k("paleta"), '"pio"');
    expect(p.tema.value).toBe("oscuro");
    expect(p.paleta.value).toBe("talvex");
  });
});
