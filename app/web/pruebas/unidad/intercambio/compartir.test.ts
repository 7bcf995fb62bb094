import { describe, expect, it, test, vi } from "vitest";

import { avisoCompartirNota, compartirNota, type SalidaNote } from "../../../src/intercambio/compartir";
import { TalvexFormato } from "../../../src/intercambio/formato-talvex";

function salida(instalada: boolean, copiaFalla = false) {
  const enviados: string[] = [];
  const copiados: string[] = [];
  const s: SalidaNote = {
    enviar: async (codigo) => {
      enviados.push(codigo);
      return instalada;
    },
    copiar: async (texto) => {
      if (copiaFalla) throw new DOMException("denied", "NotAllowedError");
      copiados.push(texto);
    },
  };
  return { s, enviados, copiados };
}

const nota = { talvex: "nota", v: 1, titulo: "t", texto: " línea\n" };
const rango = { talvex: "rango", v: 1, manos: { AA: 1 } };
const notaLarga = { ...nota, texto: "😀".repeat(4000) };

describe("sharing with the notes application", () => {
  test.each([
    ["a note, installed", nota, true, "enviada", null],
    ["a note, not installed", nota, false, "sinApp", "línea\n"],
    ["a range, not installed", rango, false, "sinApp", TalvexFormato.bloqueNote(rango)],
    ["a note too long to send", notaLarga, true, "grande", "😀".repeat(4000) + "\n"],
  ])("%s", async (_caso, objeto, instalada, resultado, copiado) => {
    const { s, enviados, copiados } = salida(instalada);
    expect(await compartirNota(objeto, s)).toBe(resultado);
    expect(copiados).toEqual(copiado === null ? [] : [copiado]);
    expect(enviados).toEqual(resultado === "grande" ? [] : [TalvexFormato.codificar(objeto)]);
  });

  it("reports a refused clipboard write as an error, and never codes a refused object", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => undefined);
    expect(await avisoCompartirNota(() => nota, salida(false, true).s)).toBe(
      "No se ha podido preparar la nota para Talvex Cuaderno.",
    );
    const { s, enviados } = salida(true);
    expect(await avisoCompartirNota(() => ({ ...nota, texto: " " }), s)).toBe(
      "No se ha podido preparar la nota para Talvex Cuaderno.",
    );
    expect(enviados).toEqual([]);
    expect(await avisoCompartirNota(() => nota, salida(false).s)).toBe(
      "Talvex Cuaderno no está instalado en este equipo: se ha copiado para pegarlo en una nota.",
    );
    expect(error).toHaveBeenCalledTimes(2);
    error.mockRestore();
  });
});
