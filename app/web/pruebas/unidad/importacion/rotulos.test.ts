import { describe, expect, test } from "vitest";

import {
  porcentajeProgreso,
  textoFallo,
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
