// The product's logo: a pixel flame, lit cells in the brand colour, its core lighter, the rest unlit.
const kFilas = [
  "......#......",
  "......##.....",
  ".....###.....",
  ".#...####....",
  ".##.#####..#.",
  ".##.#####.##.",
  ".##########..",
  ".#####o#####.",
  ".####ooo####.",
  ".####ooo####.",
  ".###ooooo###.",
  "..##ooooo##..",
  "...#######...",
];

const kColor: Record<string, string> = { "#": "var(--marca)", o: "var(--nucleo)", ".": "var(--logo-vacia)" };

export function Logo({ tamano = 40 }: { tamano?: number }) {
  return (
    <svg class="logo" width={tamano} height={tamano} viewBox="0 0 116 116" role="img" aria-label="Talvex Tracker">
      {kFilas.flatMap((fila, y) =>
        [...fila].map((c, x) => (
          <rect key={`${x}-${y}`} x={x * 9} y={y * 9} width={8} height={8} fill={kColor[c]} />
        )),
      )}
    </svg>
  );
}
