// Numbers, amounts and dates in the current language. A missing value shows as an en dash.
import { idiomaActual } from "./traducir";

export const kSinValor = "–";

const formatos = new Map<string, Intl.NumberFormat>();

// The language is fixed for the page's life, so one formatter per shape serves every call.
function formato(decimalesMin: number, decimalesMax: number, signo: boolean): Intl.NumberFormat {
  const clave = `${idiomaActual()}|${decimalesMin}|${decimalesMax}|${signo}`;
  let f = formatos.get(clave);
  if (!f) {
    f = new Intl.NumberFormat(idiomaActual(), {
      minimumFractionDigits: decimalesMin,
      maximumFractionDigits: decimalesMax,
      // Rounded to zero a value shows no sign at all, never "-0".
      signDisplay: signo ? "exceptZero" : "negative",
    });
    formatos.set(clave, f);
  }
  return f;
}

// An amount in hundredths, in units: no decimals when whole, else up to two.
export function formatoImporte(centesimas: number, signo = false): string {
  if (!Number.isFinite(centesimas)) return kSinValor;
  return formato(0, 2, signo).format(centesimas / 100);
}

export type UnidadImporte = "fichas" | "bb";

// In big blinds (at most one decimal, then " bb") when the unit is "bb" and the big blind is known.
export function formatoImporteUnidad(
  centesimas: number,
  ciegaGrande: number,
  unidad: UnidadImporte,
  signo = false,
): string {
  if (unidad !== "bb" || !(ciegaGrande > 0)) return formatoImporte(centesimas, signo);
  if (!Number.isFinite(centesimas)) return kSinValor;
  return `${formato(0, 1, signo).format(centesimas / ciegaGrande)} bb`;
}

export function formatoNumero(valor: number | null | undefined, decimales = 1): string {
  if (valor === null || valor === undefined || !Number.isFinite(valor)) return kSinValor;
  const d = Math.max(0, Math.min(20, Math.trunc(decimales)));
  return formato(d, d, false).format(valor);
}

let compacto: { idioma: string; formato: Intl.NumberFormat } | null = null;

// At most one decimal and no grouping: the short figures of a hand's line ("R 2,5"), where a page of the hand
// list draws a thousand of them and a lookup per figure would cost more than the figure.
export function formatoCompacto(valor: number): string {
  if (!Number.isFinite(valor)) return kSinValor;
  if (compacto?.idioma !== idiomaActual()) {
    compacto = {
      idioma: idiomaActual(),
      formato: new Intl.NumberFormat(idiomaActual(), { maximumFractionDigits: 1, useGrouping: false, signDisplay: "negative" }),
    };
  }
  return compacto.formato.format(valor);
}

export function formatoEntero(valor: number): string {
  if (!Number.isFinite(valor)) return kSinValor;
  return formato(0, 0, false).format(valor);
}

let fechas: { idioma: string; formato: Intl.DateTimeFormat } | null = null;

// Short date and short time in the computer's time zone.
export function formatoFechaHora(segundos: number): string {
  if (!Number.isFinite(segundos)) return kSinValor;
  if (fechas?.idioma !== idiomaActual()) {
    fechas = {
      idioma: idiomaActual(),
      formato: new Intl.DateTimeFormat(idiomaActual(), { dateStyle: "short", timeStyle: "short" }),
    };
  }
  return fechas.formato.format(new Date(segundos * 1000));
}

// The colour class of a result, from its value and the text it shows: a figure that rounds to zero as shown
// ("0,0", "0", "0 bb") is neutral, whatever the sign of what it rounds.
export function claseSigno(valor: number, texto: string): "gana" | "pierde" | "" {
  if (!/[1-9]/.test(texto)) return "";
  return valor > 0 ? "gana" : valor < 0 ? "pierde" : "";
}

// "AhKd" → ["Ah", "Kd"]; a board's text splits the same way.
export function partirCartas(texto: string): string[] {
  const cartas: string[] = [];
  for (let i = 0; i + 1 < texto.length; i += 2) cartas.push(texto.slice(i, i + 2));
  return cartas;
}
