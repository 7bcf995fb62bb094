// The street of each postflop catalogue statistic and whether it is a bet; the others are preflop and no bet.
const kCalles: Readonly<Record<string, { calle: number; apuesta: boolean }>> = Object.fromEntries([
  ...["cbet_f", "rcbet_f", "donk_f", "xr_f", "cbet_f_ip", "cbet_f_oop", "bmcb_f", "bet_f"].map((c) => [c, { calle: 1, apuesta: true }]),
  ...["fcbet_f", "ccbet_f", "fmcb_f", "check_f", "wwsf"].map((c) => [c, { calle: 1, apuesta: false }]),
  ...["bmcb_t", "donk_t", "bet_t", "cbet_t"].map((c) => [c, { calle: 2, apuesta: true }]),
  ...["ccbet_t", "fmcb_t", "check_t", "fcbet_t"].map((c) => [c, { calle: 2, apuesta: false }]),
  ...["bet_r", "donk_r", "cbet_r"].map((c) => [c, { calle: 3, apuesta: true }]),
  ...["ccbet_r", "check_r", "fcbet_r", "wtsd", "wsd"].map((c) => [c, { calle: 3, apuesta: false }]),
]);

export const kNombresCalle = ["preflop", "flop", "turn", "river"] as const;

export function calleEstadistica(codigo: string): { calle: number; apuesta: boolean } {
  return kCalles[codigo] ?? { calle: 0, apuesta: false };
}

// The hand-value column of a postflop statistic's street; none before the flop.
export function columnaValor(calle: number): string | null {
  return calle >= 1 && calle <= 3 ? `valor_${kNombresCalle[calle]}` : null;
}
