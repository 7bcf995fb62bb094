import { afterEach, describe, expect, test } from "vitest";

import {
  informeConPerdidas,
  partesInforme,
  porcentajeProgreso,
  textoFallo,
  textoListaFallos,
  textoProgreso,
  textoResumen,
  textoUltimaImportacion,
  textoValorBarra,
} from "../../../src/importacion/rotulos";
import { fijarIdiomaActual } from "../../../src/textos/traducir";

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
    [{ ...resumen, archivos: 1, nuevas: 1, repetidas: 1 }, "1 archivo leído: 1 mano nueva y 1 que ya estaba."],
  ])("%#", (r, texto) => {
    expect(textoResumen(r)).toBe(texto);
  });
});

// Each count reads as its number does in the language: one file, one hand, never "1 archivos".
describe("counts in every language", () => {
  afterEach(() => fijarIdiomaActual("es"));
  const uno = { ...resumen, archivos: 1, nuevas: 1, repetidas: 1 };
  const dos = { ...resumen, archivos: 2, nuevas: 21, repetidas: 0 };
  test.each([
    ["es", uno, "1 archivo leído: 1 mano nueva y 1 que ya estaba.", ", 1 archivo y 1 mano nueva."],
    ["es", dos, "2 archivos leídos: 21 manos nuevas y 0 que ya estaban.", ", 2 archivos y 21 manos nuevas."],
    ["en", uno, "1 file read: 1 new hand and 1 already stored.", ", 1 file and 1 new hand."],
    ["en", dos, "2 files read: 21 new hands and 0 already stored.", ", 2 files and 21 new hands."],
    ["fr", uno, "1 fichier lu : 1 nouvelle main et 1 déjà présente.", ", 1 fichier et 1 nouvelle main."],
    ["fr", dos, "2 fichiers lus : 21 nouvelles mains et 0 déjà présente.", ", 2 fichiers et 21 nouvelles mains."],
    ["ru", uno, "Прочитано файлов: 1; новых раздач: 1, уже были: 1.", ", файлов: 1, новых раздач: 1."],
    ["ru", dos, "Прочитано файлов: 2; новых раздач: 21, уже были: 0.", ", файлов: 2, новых раздач: 21."],
  ] as const)("%s %j", (idioma, r, linea, ultima) => {
    fijarIdiomaActual(idioma);
    expect(textoResumen(r)).toBe(linea);
    expect(textoUltimaImportacion({ hora: 1_700_000_000, resumen: r })).toMatch(new RegExp(`${ultima.replace(/[.]/g, "\\.")}$`));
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
  resumenesFallidos: 0,
  jugadoresOmitidos: 0,
  resumenesConOmitidos: 0,
  ilegibles: 0,
  sinTerminar: 0,
  noJugadas: 0,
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
    // A failing tournament summary is no failing hand, and a game nobody played is no loss.
    [
      { fallidas: 2, resumenesFallidos: 1, noJugadas: 3 },
      [
        "2 manos con errores no se han importado (pierde)",
        "1 resumen de torneo con errores no se ha importado (pierde)",
        "3 partidas que nadie jugó no se importan",
      ],
      true,
    ],
    [{ resumenesFallidos: 4 }, ["4 resúmenes de torneo con errores no se han importado (pierde)"], true],
    // Finishers left out of a stored summary are no refused summary, and the tournament is no loss.
    [
      { resumenesFallidos: 3, jugadoresOmitidos: 7, resumenesConOmitidos: 1, otrosJuegos: 2 },
      [
        "3 resúmenes de torneo con errores no se han importado (pierde)",
        "7 jugadores omitidos en 1 resumen de torneo importado",
        "2 manos de otros juegos (Omaha, Limit, Stud) no se importan",
      ],
      true,
    ],
    [{ jugadoresOmitidos: 7, resumenesConOmitidos: 1 }, ["7 jugadores omitidos en 1 resumen de torneo importado"], false],
    [{ noJugadas: 1 }, ["1 partida que nadie jugó no se importa"], false],
  ])("%j", (cuentas, partes, perdidas) => {
    const i = { ...informe, ...cuentas };
    expect(partesInforme(i).map((p) => (p.pierde ? `${p.texto} (pierde)` : p.texto))).toEqual(partes);
    expect(informeConPerdidas(i)).toBe(perdidas);
  });
});

// The summaries refused and the finishers left out of stored ones, each count read as its number in every
// language.
describe("summaries' counts in every language", () => {
  afterEach(() => fijarIdiomaActual("es"));
  const varios = { resumenesFallidos: 3, jugadoresOmitidos: 7, resumenesConOmitidos: 1 };
  const uno = { resumenesFallidos: 1, jugadoresOmitidos: 1, resumenesConOmitidos: 1 };
  const muchos = { resumenesFallidos: 0, jugadoresOmitidos: 21, resumenesConOmitidos: 12_000 };
  test.each([
    ["es", varios, ["3 resúmenes de torneo con errores no se han importado", "7 jugadores omitidos en 1 resumen de torneo importado"]],
    ["es", uno, ["1 resumen de torneo con errores no se ha importado", "1 jugador omitido en 1 resumen de torneo importado"]],
    ["es", muchos, ["21 jugadores omitidos en 12.000 resúmenes de torneo importados"]],
    ["en", varios, ["3 tournament summaries with errors were not imported", "7 players left out of 1 imported tournament summary"]],
    ["en", uno, ["1 tournament summary with errors was not imported", "1 player left out of 1 imported tournament summary"]],
    ["en", muchos, ["21 players left out of 12,000 imported tournament summaries"]],
    ["fr", varios, ["3 résumés de tournoi avec erreurs n’ont pas été importés", "7 joueurs omis dans 1 résumé de tournoi importé"]],
    ["fr", uno, ["1 résumé de tournoi avec erreurs n’a pas été importé", "1 joueur omis dans 1 résumé de tournoi importé"]],
    ["fr", muchos, ["21 joueurs omis dans 12\u202f000 résumés de tournoi importés"]],
    [
      "ru",
      varios,
      ["Сводки турниров с ошибками, не импортированы: 3", "Игроки, пропущенные в импортированных сводках турниров: 7 (сводок: 1)"],
    ],
    [
      "ru",
      uno,
      ["Сводки турниров с ошибками, не импортированы: 1", "Игроки, пропущенные в импортированных сводках турниров: 1 (сводок: 1)"],
    ],
    ["ru", muchos, ["Игроки, пропущенные в импортированных сводках турниров: 21 (сводок: 12\u00a0000)"]],
  ] as const)("%s %j", (idioma, cuentas, partes) => {
    fijarIdiomaActual(idioma);
    expect(partesInforme({ ...informe, ...cuentas }).map((p) => p.texto)).toEqual(partes);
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
