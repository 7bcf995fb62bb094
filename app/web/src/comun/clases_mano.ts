// The 169 starting-hand classes laid out as the 13×13 grid that the hand matrices and the range sets share.
export const kRangos = ["A", "K", "Q", "J", "T", "9", "8", "7", "6", "5", "4", "3", "2"] as const;

// Row i, column j: the pair on the diagonal, suited above it, offsuit below (higher rank first).
export function manoDeCelda(i: number, j: number): string {
  if (i === j) return kRangos[i] + kRangos[j];
  return i < j ? `${kRangos[i]}${kRangos[j]}s` : `${kRangos[j]}${kRangos[i]}o`;
}

export const kManos169: readonly string[] = Array.from({ length: 169 }, (_, k) => manoDeCelda(Math.floor(k / 13), k % 13));
