// A statistic cell's value: the number, its counts, whether the sample is small, and the vs-hero value.
import { idiomaActual } from "../textos";
import type { VsHeroe } from "./conjunto";
import type { FilaHud, Par } from "./fila_hud";
import { kPrefijoPropia, type Umbral } from "./modelo";

export interface ValorContra {
  valor: number | null;
  hechos: number;
  oportunidades: number;
}

export interface ValorCelda extends ValorContra {
  poca: boolean;
  contra?: ValorContra;
}

export interface ValorConVsHeroe {
  principal: ValorCelda;
  alLado: number | null;
  sustituido: boolean;
}

// Codes worked out from the hand count, whose sample is that count.
export const kCodigosDeManos: readonly string[] = ["manos", "bb100", "chips_sd", "chips_nosd"];

function porcentaje(hechos: number, oportunidades: number): number | null {
  return oportunidades === 0 ? null : (100 * hechos) / oportunidades;
}

function dePar([hechos, oportunidades]: Par, minMuestra: number): ValorCelda {
  return { valor: porcentaje(hechos, oportunidades), hechos, oportunidades, poca: oportunidades < minMuestra };
}

function miles(neto: number | null): number | null {
  return neto === null || neto === undefined ? null : neto / 100 / 1000;
}

export function valorCelda(
  codigo: string,
  fila: FilaHud | undefined,
  codigos: readonly string[],
  minMuestra: number,
): ValorCelda {
  if (!fila) return { valor: null, hechos: 0, oportunidades: 0, poca: true };
  const manos = fila.manos;
  const deManos = (valor: number | null, poca: boolean): ValorCelda => ({
    valor,
    hechos: manos,
    oportunidades: manos,
    poca,
  });
  switch (codigo) {
    case "manos":
      return deManos(manos, false);
    case "af":
      return {
        valor: fila.callsPost === 0 ? null : fila.agresivasPost / fila.callsPost,
        hechos: fila.agresivasPost,
        oportunidades: fila.callsPost,
        poca: fila.agresivasPost + fila.callsPost < minMuestra,
      };
    case "chips_sd":
      return deManos(miles(fila.netoSd), false);
    case "chips_nosd":
      return deManos(miles(fila.netoNosd), false);
    case "bb100":
      return deManos(manos === 0 ? null : (100 * fila.netoBb) / manos, manos < Math.max(minMuestra, 100));
  }
  if (codigo.startsWith(kPrefijoPropia)) {
    const id = codigo.slice(kPrefijoPropia.length);
    if (fila.formulas && Object.hasOwn(fila.formulas, id)) return deManos(fila.formulas[id], manos < minMuestra);
    const par = fila.propias && Object.hasOwn(fila.propias, id) ? fila.propias[id] : undefined;
    return dePar(par ?? [0, 0], minMuestra);
  }
  const i = codigos.indexOf(codigo);
  const valor = dePar((i >= 0 ? fila.contadores[i] : undefined) ?? [0, 0], minMuestra);
  const contra = i >= 0 ? fila.contraHeroe?.[i] : undefined;
  if (contra) valor.contra = { valor: porcentaje(contra[0], contra[1]), hechos: contra[0], oportunidades: contra[1] };
  return valor;
}

// Callers leave the hero's own cells alone.
export function aplicarVsHeroe(valor: ValorCelda, vsHeroe: VsHeroe): ValorConVsHeroe {
  const contra = valor.contra;
  const igual = { principal: valor, alLado: null, sustituido: false };
  if (!contra || contra.valor === null) return igual;
  if (vsHeroe.sustituir > 0 && contra.oportunidades >= vsHeroe.sustituir) {
    return { principal: { ...contra, poca: false }, alLado: null, sustituido: true };
  }
  if (vsHeroe.alLado > 0 && contra.oportunidades >= vsHeroe.alLado) return { ...igual, alLado: contra.valor };
  return igual;
}

export function colorUmbral(umbrales: readonly Umbral[], valor: number | null): string | undefined {
  if (valor === null) return undefined;
  return umbrales.find((u) => u.hasta >= valor)?.color;
}

const corto = new Map<string, Intl.NumberFormat>();

function hastaUnDecimal(valor: number): string {
  const idioma = idiomaActual();
  let f = corto.get(idioma);
  if (!f) {
    f = new Intl.NumberFormat(idioma, { maximumFractionDigits: 1 });
    corto.set(idioma, f);
  }
  return f.format(valor);
}

// A count in few characters: 999, 1.2k, 12k, 1.2M, in the page language's digits.
export function abreviarNumero(n: number): string {
  if (n < 1000) return hastaUnDecimal(Math.round(n));
  if (n < 10_000) return hastaUnDecimal(n / 1000) + "k";
  if (n < 1_000_000) return hastaUnDecimal(Math.round(n / 1000)) + "k";
  return hastaUnDecimal(n / 1_000_000) + "M";
}
