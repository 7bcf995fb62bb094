import { describe, expect, it, test } from "vitest";

import {
  codigosHud,
  cumpleCondiciones,
  disposicionPopup,
  elegirDisposicion,
  propiasHud,
  seMuestraA,
  sinPopups,
  soloDisposicion,
} from "../../../src/hud/consultas_config";
import type { ContextoHud } from "../../../src/hud/contexto_hud";
import {
  type Celda,
  celdaStat,
  claveAsiento,
  condicionesPorDefecto,
  type ConfigHud,
  crearGeneradorIds,
  type MesaHud,
  nuevoBloque,
} from "../../../src/hud/modelo";
import { normalizarConfigHud } from "../../../src/hud/normalizar_config";
import { plantillaHud } from "../../../src/hud/plantillas";

// A cell as one short word: its code, "nick", "texto:<text>" or "-" for an empty cell.
function resumen(c: Celda): string {
  if (c.tipo === "stat") return c.codigo ?? "?";
  if (c.tipo === "texto") return "texto:" + c.texto;
  return c.tipo === "vacia" ? "-" : c.tipo;
}

function rejillas(config: ConfigHud) {
  return config.disposiciones.map((d) => ({
    nombre: d.nombre,
    mesa: d.mesa,
    bloques: d.bloques.map((b) => ({ nombre: b.nombre, x: b.x, y: b.y, filas: b.filas.map((f) => f.map(resumen)) })),
  }));
}

describe("plantillaHud", () => {
  test.each([
    [
      "basico",
      [
        {
          nombre: "General",
          mesa: "todas",
          bloques: [
            {
              nombre: "Principal",
              x: 0,
              y: 6,
              filas: [
                ["nick", "-", "-", "-"],
                ["vpip", "pfr", "3bet", "manos"],
                ["cbet_f", "fcbet_f", "wtsd", "af"],
              ],
            },
          ],
        },
      ],
    ],
    [
      "spins",
      [
        {
          nombre: "Heads-up",
          mesa: "hu",
          bloques: [
            {
              nombre: "Principal",
              x: 0,
              y: 6,
              filas: [
                ["nick", "-", "-", "-"],
                ["texto:VPIP", "texto:PFR", "texto:Limp", "texto:Manos"],
                ["vpip", "pfr", "limp", "manos"],
                ["robo", "fbb_robo", "3bet", "f3bet"],
                ["cbet_f", "fcbet_f", "xr_f", "wtsd"],
              ],
            },
          ],
        },
      ],
    ],
    [
      "completo",
      [
        {
          nombre: "General",
          mesa: "todas",
          bloques: [
            {
              nombre: "Preflop",
              x: 0,
              y: 6,
              filas: [
                ["nick", "-", "-", "-", "-"],
                ["vpip", "pfr", "rfi", "3bet", "manos"],
                ["f3bet", "4bet", "squeeze", "robo", "fbb_robo"],
              ],
            },
            {
              nombre: "Postflop",
              x: 0,
              y: 84,
              filas: [
                ["cbet_f", "fcbet_f", "rcbet_f", "cbet_t", "fcbet_t"],
                ["donk_f", "xr_f", "wtsd", "wsd", "af"],
              ],
            },
          ],
        },
      ],
    ],
    ["otra", "basico"],
  ])("%s", (nombre, esperado) => {
    const config = plantillaHud(nombre);
    expect(rejillas(config)).toEqual(typeof esperado === "string" ? rejillas(plantillaHud(esperado)) : esperado);
    expect(config.mostrar).toBe("todos");
    // A template is already a valid design: normalising it changes nothing.
    expect(normalizarConfigHud(structuredClone(config))).toEqual(config);
  });

  it("draws the nick across the row, bold and left; headers grey and small; stats with their defaults", () => {
    const spins = plantillaHud("spins").disposiciones[0].bloques[0].filas;
    expect(spins[0][0]).toMatchObject({ tipo: "nick", span: 4, negrita: true, alinear: "izquierda" });
    expect(spins[1][0]).toMatchObject({ color: "#9c9c9c", tamano: 9 });
    expect(spins[2][0].colores).toEqual(celdaStat("vpip").colores);
    const af = plantillaHud("basico").disposiciones[0].bloques[0].filas[2][3];
    expect(af).toMatchObject({ decimales: 1, colores: [{ hasta: 1.5 }, { hasta: 3 }, { hasta: 1000 }] });
  });
});

describe("celdaStat", () => {
  test.each([
    ["vpip", 0, 4],
    ["f3bet", 0, 3],
    ["af", 1, 3],
    ["bb100", 1, 0],
    ["wtsd", 0, 0],
  ])("%s: %i decimals, %i thresholds", (codigo, decimales, umbrales) => {
    const c = celdaStat(codigo);
    expect(c.decimales).toBe(decimales);
    expect(c.colores).toHaveLength(umbrales);
  });

  it("copies the default thresholds, so editing a cell leaves the defaults alone", () => {
    celdaStat("vpip").colores[0].hasta = 99;
    expect(celdaStat("vpip").colores[0].hasta).toBe(15);
  });
});

const conBloque = (bloque: Record<string, unknown>) => ({
  disposiciones: [{ id: "a1", nombre: "G", mesa: "todas", bloques: [{ filas: [[{}]], ...bloque }] }],
});
const bloqueDe = (valor: unknown) => normalizarConfigHud(valor).disposiciones[0].bloques[0];
const celdaDe = (celda: unknown) => bloqueDe(conBloque({ filas: [[celda]] })).filas[0][0];

describe("normalizarConfigHud", () => {
  test.each([
    ["x 700", { x: 700 }, { x: 0 }],
    ["x -600 kept", { x: -600 }, { x: -600 }],
    ["x rounded", { x: 12.6 }, { x: 13 }],
    ["y as text", { y: "20" }, { y: 6 }],
    ["opacity 0.2", { opacidad: 0.2 }, { opacidad: 0.85 }],
    ["opacity not rounded", { opacidad: 0.55 }, { opacidad: 0.55 }],
    ["size rounded", { tamano: 10.6 }, { tamano: 11 }],
    ["minimum sample out of range", { minMuestra: 1001 }, { minMuestra: 20 }],
    ["colour in upper case kept", { fondo: "#AABBCC" }, { fondo: "#AABBCC" }],
    ["colour without #", { borde: "aabbcc" }, { borde: "#5a5a5a" }],
    ["name cut", { nombre: "n".repeat(45) }, { nombre: "n".repeat(40) }],
    ["bad id replaced", { id: "Mal-Id" }, {}],
  ])("block %s", (_caso, entrada, esperado) => {
    const b = bloqueDe(conBloque(entrada));
    expect(b).toMatchObject(esperado);
    expect(b.id).toMatch(/^[a-z0-9]{1,20}$/);
  });

  test.each([
    ["VPIP in upper case", { tipo: "stat", codigo: "VPIP" }, { tipo: "vacia" }],
    ["stat without code", { tipo: "stat" }, { tipo: "vacia" }],
    ["custom code", { tipo: "stat", codigo: "p:abc" }, { tipo: "stat", codigo: "p:abc" }],
    ["custom code with _", { tipo: "stat", codigo: "p:a_b" }, { tipo: "vacia" }],
    ["code on a text cell dropped", { tipo: "texto", codigo: "vpip", texto: "VPIP" }, { tipo: "texto" }],
    ["unknown type", { tipo: "grafica" }, { tipo: "vacia" }],
    ["span 0", { span: 0 }, { span: 1 }],
    ["span 2.6", { span: 2.6 }, { span: 3 }],
    ["span 17", { span: 17 }, { span: 1 }],
    ["size not rounded", { tamano: 9.5 }, { tamano: 9.5 }],
    ["size 21", { tamano: 21 }, { tamano: null }],
    ["decimals 1.6", { decimales: 1.6 }, { decimales: 2 }],
    ["decimals 3", { decimales: 3 }, { decimales: 0 }],
    ["text cut", { texto: "x".repeat(30) }, { texto: "x".repeat(24) }],
    ["cell colour upper case kept", { color: "#ABCDEF" }, { color: "#ABCDEF" }],
    ["align other", { alinear: "justificar" }, { alinear: "centro" }],
    ["flags only when true", { negrita: 1, colorMarcador: "true", bordes: { arriba: true, abajo: 1 } }, {
      negrita: false,
      colorMarcador: false,
      bordes: { arriba: true, derecha: false, abajo: false, izquierda: false },
    }],
    ["border width 4", { bordeGrosor: 4 }, { bordeGrosor: 1 }],
    ["border width 3", { bordeGrosor: 3 }, { bordeGrosor: 3 }],
    ["conditions null", { condiciones: null }, { condiciones: null }],
    ["conditions read", { condiciones: { quien: "heroe", posiciones: ["BTN", "btn", "BTN", 3] } }, {
      condiciones: { ...condicionesPorDefecto(), quien: "heroe", posiciones: ["BTN", "BTN"] },
    }],
  ])("cell %s", (_caso, entrada, esperado) => {
    expect(celdaDe(entrada)).toMatchObject(esperado);
  });

  it("not an object: an empty cell", () => {
    expect(celdaDe("vpip")).toMatchObject({ tipo: "vacia", span: 1 });
  });

  it("keeps eight thresholds sorted, the first six, colours in lower case", () => {
    const colores = [80, 10, 70, 20, 60, 30, 50, 40].map((hasta) => ({ hasta, color: "#AABBCC" }));
    colores.push({ hasta: 5, color: "rojo" }, { hasta: Number.NaN, color: "#000000" });
    expect(celdaDe({ tipo: "stat", codigo: "vpip", colores }).colores).toEqual(
      [10, 20, 30, 40, 50, 60].map((hasta) => ({ hasta, color: "#aabbcc" })),
    );
  });

  it("cuts and pads the grid: 20 rows keep 16, rows of 3, 5 and 2 cells become 5 wide", () => {
    const fila = (n: number) => Array.from({ length: n }, () => ({ tipo: "texto", texto: "t" }));
    expect(bloqueDe(conBloque({ filas: Array.from({ length: 20 }, () => fila(1)) })).filas).toHaveLength(16);
    const b = bloqueDe(conBloque({ filas: [fila(3), fila(5), fila(2)] }));
    expect(b.filas.map((f) => f.map(resumen).join(" "))).toEqual([
      "texto:t texto:t texto:t - -",
      "texto:t texto:t texto:t texto:t texto:t",
      "texto:t texto:t - - -",
    ]);
    expect(bloqueDe(conBloque({ filas: ["x", []] })).filas).toEqual([[expect.objectContaining({ tipo: "vacia" })], [
      expect.objectContaining({ tipo: "vacia" }),
    ]]);
  });

  it("drops blocks without rows and keeps 12 of 13", () => {
    const config = {
      disposiciones: [
        {
          bloques: [{ filas: [] }, { nombre: "sin filas" }, 5, ...Array.from({ length: 13 }, (_, i) => ({
            nombre: "b" + i,
            filas: [[{}]],
          }))],
        },
      ],
    };
    expect(normalizarConfigHud(config).disposiciones[0].bloques.map((b) => b.nombre)).toEqual(
      Array.from({ length: 9 }, (_, i) => "b" + i),
    );
  });

  it("keeps valid seat offsets and hidden seats", () => {
    const b = bloqueDe(
      conBloque({
        asientos: { "6-0": { x: 10.4, y: -20 }, "6-123": { x: 0, y: 0 }, "9-2": { x: 700, y: 0 }, a: { x: 1, y: 1 } },
        ocultos: ["6-1", "6-1", "x", 3, "10-9"],
      }),
    );
    expect(b.asientos).toEqual({ "6-0": { x: 10, y: -20 } });
    expect(b.ocultos).toEqual(["6-1", "10-9"]);
  });

  test.each([
    ["not an object", "hud", ["General:todas"]],
    ["all popups: basic layout first", { disposiciones: [{ id: "p1", mesa: "popup" }] }, ["General:todas", "General:popup"]],
    ["no layouts", { disposiciones: [] }, ["General:todas"]],
    ["17 layouts keep 16", { disposiciones: Array.from({ length: 17 }, (_, i) => ({ nombre: "d" + i, mesa: "hu" })) },
      Array.from({ length: 16 }, (_, i) => `d${i}:hu`)],
    ["empty name, unknown table", { disposiciones: [{ nombre: "", mesa: "5max" }] }, ["General:todas"]],
  ])("layouts: %s", (_caso, entrada, esperado) => {
    const config = normalizarConfigHud(entrada);
    expect(config.disposiciones.map((d) => `${d.nombre}:${d.mesa}`)).toEqual(esperado);
    const ids = config.disposiciones.map((d) => d.id);
    expect(new Set(ids).size).toBe(ids.length);
    for (const id of ids) expect(id).toMatch(/^[a-z0-9]{1,20}$/);
  });

  it("replaces repeated layout ids after the first and clears popups that name no popup layout", () => {
    const celdas = [
      { tipo: "stat", codigo: "vpip", popup: "pop" },
      { tipo: "stat", codigo: "pfr", popup: "a1" },
      { tipo: "stat", codigo: "af", popup: "nada" },
    ];
    const config = normalizarConfigHud({
      mostrar: "nadie",
      disposiciones: [
        { id: "a1", bloques: [{ filas: [celdas] }] },
        { id: "a1", nombre: "otra" },
        { id: "pop", mesa: "popup" },
      ],
    });
    expect(config.mostrar).toBe("todos");
    expect(config.disposiciones[0].id).toBe("a1");
    expect(config.disposiciones[1].id).not.toBe("a1");
    expect(config.disposiciones[0].bloques[0].filas[0].map((c) => c.popup)).toEqual(["pop", "", ""]);
  });

  it("converts an older single-grid design", () => {
    const config = normalizarConfigHud({
      filas: [["vpip", "PFR"], []],
      etiquetas: { vpip: "VPIPS" },
      colores: { vpip: [{ hasta: 20, color: "#FF0000" }] },
      tamano: 13.4,
      opacidad: 2,
      minMuestra: 50,
    });
    expect(rejillas(config)).toEqual([
      { nombre: "General", mesa: "todas", bloques: [{ nombre: "Principal", x: 0, y: 6, filas: [["vpip"]] }] },
    ]);
    const bloque = config.disposiciones[0].bloques[0];
    expect(bloque).toMatchObject({ tamano: 13, opacidad: 0.85, minMuestra: 50 });
    expect(bloque.filas[0][0]).toMatchObject({ texto: "VPIP", colores: [{ hasta: 20, color: "#ff0000" }] });
    // A code without thresholds of its own gets none, not the defaults.
    expect(normalizarConfigHud({ filas: [["vpip"]] }).disposiciones[0].bloques[0].filas[0][0].colores).toEqual([]);
  });

  it("an older design without valid rows gives the basic template", () => {
    expect(rejillas(normalizarConfigHud({ filas: [["VPIP"]] }))).toEqual(rejillas(plantillaHud("basico")));
  });
});

describe("layouts of a design", () => {
  const disenio = (...mesas: MesaHud[]): ConfigHud => ({
    mostrar: "todos",
    disposiciones: mesas.map((mesa, i) => ({ id: mesa.replace(/\W/g, "") + i, nombre: mesa, mesa, bloques: [] })),
  });

  test.each([
    [["hu", "todas"], 5, "todas"],
    [["hu", "todas"], 2, "hu"],
    [["hu", "todas"], 1, "hu"],
    [["3max", "popup"], 5, "3max"],
    [["popup", "9max", "6max"], 6, "6max"],
    [["todas", "9max"], 7, "9max"],
    [["todas", "9max"], 3, "todas"],
  ] as [MesaHud[], number, string][])("%j for %i players: %s", (mesas, jugadores, esperada) => {
    expect(elegirDisposicion(disenio(...mesas), jugadores).nombre).toBe(esperada);
  });

  it("picks popup layouts by id and strips them", () => {
    const config = disenio("todas", "popup");
    expect(disposicionPopup(config, "popup1")?.mesa).toBe("popup");
    expect(disposicionPopup(config, "")).toBeUndefined();
    expect(disposicionPopup(config, "todas0")).toBeUndefined();
    expect(sinPopups(config).disposiciones.map((d) => d.mesa)).toEqual(["todas"]);
    const solo = soloDisposicion(config, config.disposiciones[1]);
    expect(solo.disposiciones).toEqual([{ ...config.disposiciones[1], mesa: "todas" }]);
    expect(config.disposiciones[1].mesa).toBe("popup");
  });
});

describe("codes of a design", () => {
  const con = (...codigos: string[]): ConfigHud => {
    const bloque = nuevoBloque(1, 0);
    bloque.filas = [codigos.map(celdaStat)];
    return { mostrar: "todos", disposiciones: [{ id: "a", nombre: "G", mesa: "todas", bloques: [bloque] }] };
  };

  it("lists catalogue codes once in order, without general codes or custom statistics", () => {
    const config = con("vpip", "manos", "p:x1", "af", "pfr", "vpip", "bb100", "p:x2", "p:x1", "chips_sd", "chips_nosd");
    expect(codigosHud(config)).toEqual(["vpip", "pfr"]);
    expect(propiasHud(config)).toEqual(["x1", "x2"]);
  });

  it("reads popup layouts too, and keeps at most 40 codes", () => {
    const muchos = con(...Array.from({ length: 45 }, (_, i) => "c" + i));
    expect(codigosHud(muchos)).toEqual(Array.from({ length: 40 }, (_, i) => "c" + i));
    const popup = con("wtsd");
    const config = con("vpip");
    config.disposiciones.push({ ...popup.disposiciones[0], id: "p", mesa: "popup" });
    expect(codigosHud(config)).toEqual(["vpip", "wtsd"]);
  });
});

describe("cumpleCondiciones", () => {
  const jugador: ContextoHud = {
    esHeroe: false,
    posicion: "BTN",
    posicionHeroe: "BB",
    manos: 100,
    stackBb: 20,
    enReplayer: false,
  };
  const con = (c: Partial<ReturnType<typeof condicionesPorDefecto>>) => ({ ...condicionesPorDefecto(), ...c });

  test.each([
    ["no conditions", null, {}, true],
    ["defaults", con({}), {}, true],
    ["stackMax 20 at 20 bb", con({ stackMax: 20 }), {}, false],
    ["stackMin 20 at 20 bb", con({ stackMin: 20 }), {}, true],
    ["stackMin with the stack unknown", con({ stackMin: 0 }), { stackBb: null }, false],
    ["stackMax with the stack unknown", con({ stackMax: 50 }), { stackBb: null }, false],
    ["hero only, a rival", con({ quien: "heroe" }), {}, false],
    ["rivals only, the hero", con({ quien: "rivales" }), { esHeroe: true }, false],
    ["rivals only, a rival", con({ quien: "rivales" }), {}, true],
    ["position in the list", con({ posiciones: ["CO", "BTN"] }), {}, true],
    ["position not in the list", con({ posiciones: ["CO"] }), {}, false],
    ["no position", con({ posiciones: ["CO"] }), { posicion: null }, false],
    ["hero's position", con({ misPosiciones: ["BB"] }), {}, true],
    ["hero's position unknown", con({ misPosiciones: ["BB"] }), { posicionHeroe: null }, false],
    ["hands at the minimum", con({ manosMin: 100 }), {}, true],
    ["hands above the maximum", con({ manosMax: 99 }), {}, false],
    ["hidden in the replayer", con({ ocultarReplayer: true }), { enReplayer: true }, false],
    ["hidden in the replayer, at a table", con({ ocultarReplayer: true }), {}, true],
  ])("%s", (_caso, condiciones, cambios, esperado) => {
    expect(cumpleCondiciones(condiciones, { ...jugador, ...cambios })).toBe(esperado);
  });

  test.each([
    ["todos", true, true],
    ["todos", false, true],
    ["heroe", true, true],
    ["heroe", false, false],
    ["rivales", true, false],
    ["rivales", false, true],
  ] as const)("mostrar %s, hero %s: %s", (mostrar, esHeroe, esperado) => {
    expect(seMuestraA({ ...plantillaHud(), mostrar }, esHeroe)).toBe(esperado);
  });
});

describe("identifiers and seat keys", () => {
  it("writes the time and a counter in base 36, last 12 characters, never twice", () => {
    const nuevo = crearGeneradorIds(() => 1_700_000_000_000);
    expect(nuevo()).toBe("loyw3v28" + "0");
    expect(nuevo()).toBe("loyw3v28" + "1");
    // 36^12 is a one and twelve zeros; with the counter's 0 the first digit falls off.
    expect(crearGeneradorIds(() => 36 ** 12)()).toBe("000000000000");
  });

  it("joins seats and steps", () => {
    expect(claveAsiento(6, 0)).toBe("6-0");
    expect(claveAsiento(10, 9)).toBe("10-9");
  });
});
