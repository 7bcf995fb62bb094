import { describe, expect, test } from "vitest";

import {
  informeConPerdidas,
  partesInforme,
  porcentajeProgreso,
  textoFallo,
  textoListaFallos,
  textoProgreso,
  textoResumen,
  textoValorBarra,
} from "../../../src/importacion/rotulos";

const resumen = {
  archivos: 1250,
  manosLeidas: 30_000,
  nuevas: 20_000,
  repetidas: 10_000,
  errores: 0,
  primerosErrores: [],
  torneosNuevos: 0,
};

describe("import bar texts", () => {
  test.each([
    [null, "Buscando historiales…", 0],
    [{ fase: "lectura", hechos: 12, total: 145 }, "Leyendo archivos: 12 de 145", 5],
    [{ fase: "calculo", hechos: 1500, total: 3000 }, "Calculando manos: 1500 de 3000", 75],
    [{ fase: "guardado", hechos: 12_000, total: 20_000 }, "Guardando manos: 12.000 de 20.000", 96],
    [{ fase: "guardado", hechos: 20_000, total: 20_000 }, "Guardando manos: 20.000 de 20.000", 100],
  ] as const)("%j → %s", (progreso, texto, porcentaje) => {
    expect(textoProgreso(progreso)).toBe(texto);
    expect(porcentajeProgreso(progreso)).toBe(porcentaje);
    expect(textoValorBarra(progreso)).toBe(`${porcentaje} % · ${texto}`);
  });
});

describe("summary line", () => {
  test.each([
    [resumen, "1250 archivos leídos: 20.000 manos nuevas y 10.000 que ya estaban."],
    [{ ...resumen, torneosNuevos: 14 }, "1250 archivos leídos: 20.000 manos nuevas y 10.000 que ya estaban. Torneos nuevos: 14."],
    [{ ...resumen, archivos: 2, nuevas: 0, repetidas: 180 }, "2 archivos leídos: 0 manos nuevas y 180 que ya estaban."],
  ])("%#", (r, texto) => {
    expect(textoResumen(r)).toBe(texto);
  });
});

describe("a failed folder import", () => {
  test.each([
    [
      "la carpeta no existe",
      "No se encuentra la carpeta «/media/usb/PokerStars»: puede que se haya movido o esté en un disco desconectado. Elige la carpeta de tus historiales con «Importar carpeta».",
    ],
    [
      "no se puede leer la carpeta: Permission denied",
      "No se puede leer la carpeta «/media/usb/PokerStars» (Permission denied). Comprueba que tienes permiso para abrirla y vuelve a importarla.",
    ],
    [
      "la base de datos no esta disponible",
      "No se ha podido importar la carpeta «/media/usb/PokerStars»: la base de datos no esta disponible. Vuelve a intentarlo con «Importar carpeta».",
    ],
  ])("%s", (detalle, texto) => {
    expect(textoFallo({ ruta: "/media/usb/PokerStars", detalle })).toBe(texto);
  });
});

const informe = {
  archivos: 412,
  nuevas: 5321,
  repetidas: 0,
  torneosNuevos: 0,
  otrosJuegos: 0,
  otrasSalas: 0,
  fallidas: 0,
  ilegibles: 0,
  sinTerminar: 0,
  fallos: [],
  fallosOmitidos: 0,
};

describe("what an import left out, each apart", () => {
  test.each([
    [{}, [], false],
    [
      { otrosJuegos: 358, fallidas: 10 },
      [
        "10 manos con errores no se han importado (pierde)",
        "358 manos de otros juegos (Omaha, Limit, Stud) no se importan",
      ],
      true,
    ],
    [
      { otrosJuegos: 1, otrasSalas: 1, fallidas: 1, ilegibles: 1, sinTerminar: 1 },
      [
        "1 mano con errores no se ha importado (pierde)",
        "1 archivo no se ha podido leer (pierde)",
        "1 mano de otro juego (Omaha, Limit, Stud) no se importa",
        "1 archivo no es un historial de PokerStars, Winamax ni iPoker",
        "1 partida sin terminar al final de un archivo: se leerá cuando esté completo",
      ],
      true,
    ],
    [
      { otrasSalas: 2, ilegibles: 3, sinTerminar: 4000 },
      [
        "3 archivos no se han podido leer (pierde)",
        "2 archivos no son historiales de PokerStars, Winamax ni iPoker",
        "4000 partidas sin terminar al final de un archivo: se leerán cuando esté completo",
      ],
      true,
    ],
    [{ otrosJuegos: 20_000, sinTerminar: 2 }, ["20.000 manos de otros juegos (Omaha, Limit, Stud) no se importan", "2 partidas sin terminar al final de un archivo: se leerán cuando esté completo"], false],
  ])("%j", (cuentas, partes, perdidas) => {
    const i = { ...informe, ...cuentas };
    expect(partesInforme(i).map((p) => (p.pierde ? `${p.texto} (pierde)` : p.texto))).toEqual(partes);
    expect(informeConPerdidas(i)).toBe(perdidas);
  });
});

describe("the list of failures as text", () => {
  test.each([
    [[], 0, ""],
    [
      [
        { archivo: "/h/a.txt", lineas: ["mano 1, linea 3: falta el bote", "mano 2: el bote no cuadra"] },
        { archivo: "/h/b.xml", lineas: ["linea 0: XML no valido"] },
      ],
      0,
      "/h/a.txt\n  mano 1, linea 3: falta el bote\n  mano 2: el bote no cuadra\n\n/h/b.xml\n  linea 0: XML no valido\n",
    ],
    [[{ archivo: "/h/a.txt", lineas: ["x"] }], 12_345, "/h/a.txt\n  x\n\n… y 12.345 más\n"],
  ])("%j and %i more", (fallos, fallosOmitidos, texto) => {
    expect(textoListaFallos({ ...informe, fallos, fallosOmitidos })).toBe(texto);
  });
});
