import { describe, expect, it } from "vitest";

import type { EstadisticaPropia } from "../../../src/estadisticas/propias";
import { filtroPorDefecto } from "../../../src/filtros/filtro";
import {
  anadirPagina,
  anadirTramo,
  anadirVista,
  aplicarCambio,
  aplicarCambioCeldas,
  aplicarCambioPagina,
  borrarPagina,
  borrarVista,
  cambiarCeldas,
  cambiarTipo,
  copiarDeBarra,
  copiarSeleccion,
  contornear,
  deshacer,
  editarTramo,
  elegirEstadistica,
  type Estadisticas,
  gruposPicker,
  historialVacio,
  insertarFilaEn,
  leerMedida,
  leerStack,
  pegarEn,
  quitarFilas,
  rehacer,
  type Seleccion,
  teclaEnCelda,
  unirSeleccion,
  vaciarCeldas,
} from "../../../src/resumenes/editor";
import { type DocumentoResumen, leerCelda, leerPagina, leerResumen, type PaginaResumen } from "../../../src/resumenes/modelo";

const propias = [
  { id: "linea", nombre: "Subida flop", tipo: "filtros", oportunidad: filtroPorDefecto(), hecho: { ...filtroPorDefecto(), textos: [{ columna: "linea_flop", valores: ["XR"], prefijo: true }] } },
  { id: "form", nombre: "Fórmula", tipo: "formula", oportunidad: filtroPorDefecto(), hecho: filtroPorDefecto() },
] as unknown as EstadisticaPropia[];

const e: Estadisticas = {
  catalogo: [
    { codigo: "vpip", nombre: "VPIP", calleTamano: null },
    { codigo: "pfr", nombre: "PFR", calleTamano: 0 },
    { codigo: "cbet_f", nombre: "C-Bet flop", calleTamano: 1 },
    { codigo: "fcbet_f", nombre: "Fold to C-Bet", calleTamano: null },
    { codigo: "raro", nombre: "Rareza", calleTamano: null },
  ],
  propias,
};

const sel = (f0: number, c0: number, f1 = f0, c1 = c0): Seleccion => ({ f0, c0, f1, c1 });

function pagina(filas: unknown[][]): PaginaResumen {
  return leerPagina({ id: "p1", nombre: "P", filas }) as PaginaResumen;
}

const resumen = (paginas: PaginaResumen[] = [pagina([[{}, {}, {}], [{}, {}, {}]])]): DocumentoResumen =>
  leerResumen({ id: "r1", nombre: "R", paginas }) as DocumentoResumen;

describe("typing and emptying cells", () => {
  it("a key typed over three cells makes three text cells, alignment kept only for text cells", () => {
    const p = pagina([[{ tipo: "texto", texto: "a", alinear: "derecha" }, { tipo: "stat", codigo: "vpip" }, { tipo: "vacia" }]]);
    const paso = aplicarCambioCeldas(resumen([p]), historialVacio(), "p1", sel(0, 0, 0, 2), teclaEnCelda("7"))!;
    expect(paso.resumen.paginas[0].filas[0].map((c) => [c.tipo, c.texto, c.codigo, c.alinear])).toEqual([
      ["texto", "7", "", "derecha"],
      ["texto", "7", "", "izquierda"],
      ["texto", "7", "", "izquierda"],
    ]);
  });

  it("Delete on a merged cell empties it and keeps the merge", () => {
    const p = pagina([[{ tipo: "texto", texto: "x", negrita: true }, {}, {}], [{}, {}, {}]]);
    unirSeleccion(p, sel(0, 0, 0, 2));
    vaciarCeldas(p, sel(0, 0));
    expect(p.filas[0][0]).toEqual({ ...leerCelda({}), span: 3 });
  });
});

describe("the undo history", () => {
  const editar = (r: DocumentoResumen, h = historialVacio(), n = 1) => {
    let paso = { resumen: r, historial: h };
    for (let i = 0; i < n; i++) {
      paso = aplicarCambio(paso.resumen, paso.historial, (x) => (x.minMuestra = (x.minMuestra + 1) % 1000))!;
    }
    return paso;
  };

  it("61 edits can be undone 60 times, and redone again", () => {
    const inicial = resumen();
    let paso = editar(inicial, historialVacio(), 61);
    let atras = 0;
    for (let s = deshacer(paso.resumen, paso.historial); s; s = deshacer(s.resumen, s.historial)) {
      paso = s;
      atras++;
    }
    expect(atras).toBe(60);
    expect(paso.resumen.minMuestra).toBe(inicial.minMuestra + 1);
    const rehecho = rehacer(paso.resumen, paso.historial);
    expect(rehecho?.resumen.minMuestra).toBe(inicial.minMuestra + 2);
  });

  it("a change that changes nothing is no step; a new edit clears the redo stack", () => {
    const r = resumen();
    expect(aplicarCambio(r, historialVacio(), () => undefined)).toBeNull();
    const dos = editar(r, historialVacio(), 2);
    const uno = deshacer(dos.resumen, dos.historial)!;
    expect(uno.historial.adelante).toHaveLength(1);
    expect(editar(uno.resumen, uno.historial).historial.adelante).toEqual([]);
  });

  it("skips an entry that no longer reads and never touches the summary given", () => {
    const r = Object.freeze(resumen());
    const paso = editar(r);
    const rotas = (...entradas: unknown[]) => entradas as DocumentoResumen[];
    const conRota = { ...paso.historial, atras: rotas(r, "{no es json", 42) };
    expect(deshacer(paso.resumen, conRota)?.resumen.minMuestra).toBe(r.minMuestra);
    expect(deshacer(paso.resumen, { atras: rotas("{", null), adelante: [] })).toBeNull();
  });
});

describe("what a change shares with the version before", () => {
  const dos = () => resumen([pagina([[{ tipo: "texto", texto: "a" }, {}], [{}, {}]]), { ...pagina([[{}]]), id: "p2" }]);

  it.each([
    ["the whole summary", (r: DocumentoResumen, h = historialVacio()) => aplicarCambio(r, h, (x) => cambiarCeldas(x.paginas[0], sel(1, 1), teclaEnCelda("7")))],
    ["one page", (r: DocumentoResumen, h = historialVacio()) => aplicarCambioPagina(r, h, "p1", (p) => cambiarCeldas(p, sel(1, 1), teclaEnCelda("7")))],
    ["the selected cells", (r: DocumentoResumen, h = historialVacio()) => aplicarCambioCeldas(r, h, "p1", sel(1, 1), teclaEnCelda("7"))],
  ])("a key typed in one cell through %s: only that cell, its row, its page and the summary are new", (_caso, teclear) => {
    const antes = dos();
    const copia = structuredClone(antes);
    const paso = teclear(antes)!;
    const [p, otra] = paso.resumen.paginas;
    expect(otra).toBe(antes.paginas[1]);
    expect(p.filas[0]).toBe(antes.paginas[0].filas[0]);
    expect(p.filas[1][0]).toBe(antes.paginas[0].filas[1][0]);
    expect(p.filas[1][1]).not.toBe(antes.paginas[0].filas[1][1]);
    expect(p.filas[1][1].texto).toBe("7");
    expect(antes).toEqual(copia);
    expect(paso.historial.atras).toEqual([antes]);
    expect(teclear(paso.resumen, paso.historial)).toBeNull();
  });

  it("a page that is not there changes nothing; undo keeps what the step back did not change", () => {
    const antes = dos();
    expect(aplicarCambioPagina(antes, historialVacio(), "otra", (p) => cambiarCeldas(p, sel(0, 0), teclaEnCelda("7")))).toBeNull();
    expect(aplicarCambioCeldas(antes, historialVacio(), "otra", sel(0, 0), teclaEnCelda("7"))).toBeNull();
    const paso = aplicarCambioPagina(antes, historialVacio(), "p1", (p) => cambiarCeldas(p, sel(1, 1), teclaEnCelda("7")))!;
    const atras = deshacer(paso.resumen, paso.historial)!;
    expect(atras.resumen).toEqual(antes);
    expect(atras.resumen.paginas[0].filas[0]).toBe(paso.resumen.paginas[0].filas[0]);
    expect(atras.resumen.paginas[1]).toBe(paso.resumen.paginas[1]);
  });
});

describe("copy and paste", () => {
  it("a block copied in one summary pastes into another, the pasted area selected", () => {
    const origen = pagina([[{ tipo: "texto", texto: "A" }, { tipo: "stat", codigo: "vpip" }], [{}, {}]]);
    const bloque = copiarSeleccion(origen, sel(0, 0, 0, 1));
    const destino = resumen();
    const paso = aplicarCambio(destino, historialVacio(), (r) => {
      expect(pegarEn(r.paginas[0], sel(1, 2), bloque)).toEqual(sel(1, 2, 1, 3));
    })!;
    const filas = paso.resumen.paginas[0].filas;
    expect(filas[1].slice(2).map((c) => c.texto || c.codigo)).toEqual(["A", "vpip"]);
    expect(filas.every((f) => f.length === 4)).toBe(true);
    expect(origen.filas[0][0].texto).toBe("A");
  });

  it("inserting a row above moves the selection down with its cells; rows go bottom to top, never the last", () => {
    const p = pagina([[{ tipo: "texto", texto: "a" }], [{ tipo: "texto", texto: "b" }]]);
    expect(insertarFilaEn(p, sel(1, 0), false)).toEqual(sel(2, 0));
    expect(p.filas.map((f) => f[0].texto)).toEqual(["a", "", "b"]);
    quitarFilas(p, sel(0, 0, 2, 0));
    expect(p.filas).toHaveLength(1);
    expect(p.filas[0][0].texto).toBe("a");
  });

  it("the outline draws the selection's outer sides only", () => {
    const p = pagina([[{}, {}], [{}, {}]]);
    contornear(p, sel(0, 0, 1, 1));
    const b = (arriba: boolean, derecha: boolean, abajo: boolean, izquierda: boolean) => ({ arriba, derecha, abajo, izquierda });
    expect(p.filas.flat().map((c) => c.bordes)).toEqual([b(true, false, false, true), b(true, true, false, false), b(false, false, true, true), b(false, true, true, false)]);
  });
});

describe("statistics in cells", () => {
  it.each([
    // from, to, code, code after, kind after
    ["stat", "rango", "vpip", "", "manos"],
    ["stat", "rango", "cbet_f", "cbet_f", "manos"],
    ["stat", "rango", "p:linea", "p:linea", "manos"],
    ["stat", "matriz", "p:form", "", "manos"],
    ["stat", "matriz", "bb100", "", "manos"],
    ["stat", "matriz", "vpip", "vpip", "manos"],
    ["matriz", "stat", "p:form", "p:form", "manos"],
  ])("changing a %s cell to %s with %s keeps %j", (de, a, codigo, queda) => {
    const p = pagina([[{ tipo: de, codigo }]]);
    cambiarTipo(p, sel(0, 0), a as "rango", e);
    expect(p.filas[0][0]).toMatchObject({ tipo: a, codigo: queda });
  });

  it.each([
    ["vpip", "manos"],
    ["cbet_f", "mixto"],
    ["pfr", "mixto"],
    ["p:linea", "mixto"],
  ])("a mixed matrix given %s shows %s", (codigo, matriz) => {
    const p = pagina([[{ tipo: "matriz", matriz: "mixto", codigo: "cbet_f" }]]);
    elegirEstadistica(p, sel(0, 0), codigo, e);
    expect(p.filas[0][0]).toMatchObject({ tipo: "matriz", codigo, matriz });
  });

  it("choosing a statistic makes other cells value cells with the statistic's default bands, never replacing own bands", () => {
    const p = pagina([[{ tipo: "texto", texto: "x" }, { tipo: "stat", codigo: "pfr", colores: [{ hasta: 5, color: "#000000" }] }, { tipo: "rango" }]]);
    elegirEstadistica(p, sel(0, 0, 0, 2), "vpip", e);
    expect(p.filas[0].map((c) => [c.tipo, c.codigo, c.colores.length])).toEqual([
      ["stat", "vpip", 4],
      ["stat", "vpip", 1],
      ["rango", "vpip", 0],
    ]);
  });

  it.each([
    ["stat", "", ["Generales", "Preflop", "Flop", "Otras", "Estadísticas propias"], 2],
    ["rango", "", ["Flop", "Estadísticas propias"], 1],
    ["matriz", "", ["Preflop", "Flop", "Otras", "Estadísticas propias"], 1],
    ["stat", "SUBIDA", ["Estadísticas propias"], 1],
    ["stat", "formula", ["Estadísticas propias"], 1],
    ["rango", "bb/100", [], 0],
  ])("the %s picker searching %j offers %j", (tipo, busqueda, titulos, nPropias) => {
    const grupos = gruposPicker(tipo as "stat", e, busqueda);
    expect(grupos.map((g) => g.titulo)).toEqual(titulos);
    expect(grupos.find((g) => g.titulo === "Estadísticas propias")?.opciones.length ?? 0).toBe(nPropias);
  });
});

describe("colour bands", () => {
  it.each([
    [[], [10]],
    [[95], [95, 100]],
    [[40], [40, 50]],
    [[10, 20, 30, 40, 50, 60], [10, 20, 30, 40, 50, 60]],
  ])("+ Tramo after %j gives %j", (antes, despues) => {
    const bandas = anadirTramo(antes.map((hasta) => ({ hasta, color: "#ffffff" })));
    expect(bandas.map((b) => b.hasta)).toEqual(despues);
    if (despues.length > antes.length) expect(bandas.at(-1)?.color).toBe("#4cc98e");
  });

  it.each([
    [{ hasta: "35" }, [20, 30, 35]],
    [{ hasta: "5" }, [5, 20, 30]],
    [{ hasta: "abc" }, [10, 20, 30]],
    [{ hasta: "" }, [10, 20, 30]],
    [{ hasta: "Infinity" }, [10, 20, 30]],
  ])("editing the first band's limit with %j keeps %j, sorted", (cambio, limites) => {
    const bandas = [10, 20, 30].map((hasta) => ({ hasta, color: "#ffffff" }));
    expect(editarTramo(bandas, 0, cambio).map((b) => b.hasta)).toEqual(limites);
  });

  it.each([
    ["#ABCDEF", "#abcdef"],
    ["#abc", "#ffffff"],
    ["red", "#ffffff"],
  ])("a band colour %s is kept as %s", (color, queda) => {
    expect(editarTramo([{ hasta: 10, color: "#ffffff" }], 0, { color })[0].color).toBe(queda);
  });
});

describe("typed measures and tab bounds", () => {
  it.each([
    ["", 600, 0],
    ["abc", 600, 0],
    ["0", 600, 0],
    ["-5", 600, 0],
    ["2", 600, 4],
    ["120.6", 600, 121],
    ["900", 600, 600],
    ["900", 300, 300],
  ])("measure %j (up to %s) → %s", (texto, maximo, valor) => expect(leerMedida(texto, maximo)).toBe(valor));

  it.each([
    ["", null],
    ["x", null],
    ["-1", null],
    ["0", 0],
    ["12.5", 12.5],
    ["1000", 1000],
    ["2500", 1000],
  ])("stack bound %j → %s", (texto, valor) => expect(leerStack(texto)).toBe(valor));
});

describe("pages and tabs", () => {
  it("+ Página goes after the current page named by the sheets counted; deleting selects the next, else the previous", () => {
    const r = resumen([pagina([[{}]]), { ...pagina([[{}]]), id: "p2" }]);
    const sep = anadirPagina(r, "p1", true)!;
    const nueva = anadirPagina(r, sep, false)!;
    expect(r.paginas.map((p) => [p.separador, p.nombre])).toEqual([
      [false, "P"],
      [true, ""],
      [false, "Página 3"],
      [false, "P"],
    ]);
    expect(borrarPagina(r, nueva)).toBe("p2");
    expect(borrarPagina(r, "p2")).toBe(sep);
  });

  it("+ Pestaña on a page without tabs adds Total and Pestaña 2, then one at a time up to ten", () => {
    const p = pagina([[{}]]);
    const id = anadirVista(p);
    expect(p.vistas.map((v) => v.nombre)).toEqual(["Total", "Pestaña 2"]);
    expect(id).toBe(p.vistas[1].id);
    while (anadirVista(p)) {
      // up to the limit
    }
    expect(p.vistas).toHaveLength(10);
    expect(p.vistas[9].nombre).toBe("Pestaña 10");
    expect(new Set(p.vistas.map((v) => v.id)).size).toBe(10);
    expect(borrarVista(p, p.vistas[9].id)).toBe(p.vistas[8].id);
    expect(borrarVista(p, p.vistas[0].id)).toBe(p.vistas[0].id);
  });

  it("copies the bar's stack, positions, table sizes and opponents into a tab, keeping its id and name", () => {
    const v = pagina([[{}]]);
    anadirVista(v);
    const f = { ...filtroPorDefecto(), stackEfMin: 12, stackEfMax: 25, posiciones: ["BTN", "CO"], jugadoresMesa: [6], rivalesTipo: "solo_fish" as const };
    expect(copiarDeBarra(v.vistas[0], f)).toEqual({ ...v.vistas[0], stackMin: 12, stackMax: 25, posiciones: ["BTN", "CO"], jugadores: [6], rivales: "solo_fish" });
  });
});
