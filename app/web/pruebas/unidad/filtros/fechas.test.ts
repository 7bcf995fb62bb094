import { utc } from "./madrid";

import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { type AtajoFecha } from "../../../src/filtros/constantes";
import { diaLocal, inicioDia, modoFecha, rangoFechaAtajo, ultimoDia } from "../../../src/filtros/fechas";
import { filtroPorDefecto, normalizarFiltro } from "../../../src/filtros/filtro";

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

const ahora = (iso: string) => vi.setSystemTime(new Date(iso));

describe("the machine's zone", () => {
  it("is Madrid's, with its clock changes", () => {
    expect(new Date(2024, 2, 30).getTimezoneOffset()).toBe(-60);
    expect(new Date(2024, 3, 1).getTimezoneOffset()).toBe(-120);
  });
});

describe("date shortcuts", () => {
  // Local noon of the day; expected bounds as UTC times of local midnights.
  it.each<[string, AtajoFecha, number, number | null]>([
    // 2024-03-31, a Sunday of 23 hours.
    ["2024-03-31T10:00:00Z", "hoy", utc(2024, 3, 30, 23), utc(2024, 3, 31, 22)],
    ["2024-03-31T10:00:00Z", "ayer", utc(2024, 3, 29, 23), utc(2024, 3, 30, 23)],
    ["2024-03-31T10:00:00Z", "semana", utc(2024, 3, 24, 23), null],
    ["2024-03-31T10:00:00Z", "dias7", utc(2024, 3, 24, 23), null],
    ["2024-03-31T10:00:00Z", "mes", utc(2024, 2, 29, 23), null],
    ["2024-03-31T10:00:00Z", "mesPasado", utc(2024, 1, 31, 23), utc(2024, 2, 29, 23)],
    ["2024-03-31T10:00:00Z", "dias30", utc(2024, 3, 1, 23), null],
    ["2024-03-31T10:00:00Z", "anio", utc(2023, 12, 31, 23), null],
    // 2024-10-27, a Sunday of 25 hours.
    ["2024-10-27T11:00:00Z", "hoy", utc(2024, 10, 26, 22), utc(2024, 10, 27, 23)],
    ["2024-10-27T11:00:00Z", "ayer", utc(2024, 10, 25, 22), utc(2024, 10, 26, 22)],
    ["2024-10-27T11:00:00Z", "semana", utc(2024, 10, 20, 22), null],
    ["2024-10-27T11:00:00Z", "dias7", utc(2024, 10, 20, 22), null],
    ["2024-10-27T11:00:00Z", "mes", utc(2024, 9, 30, 22), null],
    ["2024-10-27T11:00:00Z", "mesPasado", utc(2024, 8, 31, 22), utc(2024, 9, 30, 22)],
    ["2024-10-27T11:00:00Z", "dias30", utc(2024, 9, 27, 22), null],
    ["2024-10-27T11:00:00Z", "anio", utc(2023, 12, 31, 23), null],
    // Just after midnight the day is still that day.
    ["2024-10-27T22:30:00Z", "hoy", utc(2024, 10, 26, 22), utc(2024, 10, 27, 23)],
    ["2024-10-27T23:30:00Z", "hoy", utc(2024, 10, 27, 23), utc(2024, 10, 28, 23)],
    // A Monday's week starts that day; last month seen from January is December.
    ["2024-04-01T10:00:00Z", "semana", utc(2024, 3, 31, 22), null],
    ["2024-01-15T10:00:00Z", "mesPasado", utc(2023, 11, 30, 23), utc(2023, 12, 31, 23)],
  ])("at %s, %s", (momento, atajo, desde, hasta) => {
    ahora(momento);
    expect(rangoFechaAtajo(atajo)).toEqual({ desde, hasta });
  });

  it("a saved Hoy asks for the day of the request", () => {
    ahora("2024-03-30T10:00:00Z");
    const filtro = { ...filtroPorDefecto("yo"), fechaAtajo: "hoy" as const };
    Object.assign(filtro, (({ desde, hasta }) => ({ desdeUtc: desde, hastaUtc: hasta }))(rangoFechaAtajo("hoy")));
    ahora("2024-03-31T10:00:00Z");
    const enviado = normalizarFiltro(filtro, "torneo");
    expect([enviado.desdeUtc, enviado.hastaUtc]).toEqual([utc(2024, 3, 30, 23), utc(2024, 3, 31, 22)]);
    expect(enviado).not.toHaveProperty("fechaAtajo");
  });
});

describe("days", () => {
  it.each<[string, number, number | null]>([
    ["2024-03-31", 0, utc(2024, 3, 30, 23)],
    ["2024-03-31", 1, utc(2024, 3, 31, 22)],
    ["2024-10-27", 1, utc(2024, 10, 27, 23)],
    ["2024-02-29", 0, utc(2024, 2, 28, 23)],
    ["2024-12-31", 1, utc(2024, 12, 31, 23)],
    ["2024-02-30", 0, null],
    ["2023-02-29", 0, null],
    ["2024-13-01", 0, null],
    ["2024-3-31", 0, null],
    [" 2024-03-31", 0, null],
    ["", 0, null],
  ])("inicioDia(%j, %i)", (texto, dias, esperado) => {
    expect(inicioDia(texto, dias)).toBe(esperado);
  });

  it("names local days and the last day of an exclusive end", () => {
    expect(diaLocal(utc(2024, 3, 30, 23))).toBe("2024-03-31");
    expect(diaLocal(utc(2024, 3, 30, 22) + 3599)).toBe("2024-03-30");
    expect(ultimoDia(utc(2024, 3, 31, 22))).toBe("2024-03-31");
    expect(ultimoDia(utc(2024, 3, 31, 12))).toBe("2024-03-31");
  });

  it.each<[string, number | null, number | null, string]>([
    ["no dates", null, null, ""],
    ["only a start", utc(2024, 3, 30, 23), null, "desde"],
    ["one local day of 23 hours", utc(2024, 3, 30, 23), utc(2024, 3, 31, 22), "dia"],
    ["one local day of 25 hours", utc(2024, 10, 26, 22), utc(2024, 10, 27, 23), "dia"],
    ["24 hours across the short night", utc(2024, 3, 30, 23), utc(2024, 3, 31, 23), "entre"],
    ["only an end", null, utc(2024, 3, 31, 22), "entre"],
  ])("modoFecha: %s", (_caso, desdeUtc, hastaUtc, esperado) => {
    expect(modoFecha({ fechaAtajo: null, desdeUtc, hastaUtc })).toBe(esperado);
  });

  it("modoFecha names a shortcut whatever its dates", () => {
    expect(modoFecha({ fechaAtajo: "mes", desdeUtc: 1, hastaUtc: null })).toBe("mes");
  });
});
