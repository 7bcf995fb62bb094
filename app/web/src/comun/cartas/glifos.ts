// The rank glyphs every skin draws: 5 × 7 pixel letters, as a set of lit cells and as the outline of their
// union (one path whose rings are filled by the even-odd rule).
const kMapas: Record<string, readonly string[]> = {
  A: [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
  K: ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
  Q: [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
  J: ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
  T: ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
  "9": [".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."],
  "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
  "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
  "6": ["..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."],
  "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
  "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
  "3": ["#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."],
  "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
};

export const kAnchoGlifo = 5;
export const kAltoGlifo = 7;

// The lit cells of a rank's glyph as [column, row] pairs.
export function celdasGlifo(rango: string): [number, number][] {
  const mapa = kMapas[rango] ?? [];
  return mapa.flatMap((fila, y) => [...fila].flatMap((c, x) => (c === "#" ? [[x, y] as [number, number]] : [])));
}

// The outline of the glyph's cells, each cell `lado` units wide, from (x0, y0): boundary edges walked into
// closed rings, clockwise around filled cells.
export function contornoGlifo(rango: string, x0: number, y0: number, lado: number): string {
  const lleno = new Set(celdasGlifo(rango).map(([x, y]) => `${x},${y}`));
  const hay = (x: number, y: number) => lleno.has(`${x},${y}`);
  // Directed edges keyed by their start corner.
  const aristas = new Map<string, [number, number][]>();
  const anadir = (ax: number, ay: number, bx: number, by: number) => {
    const clave = `${ax},${ay}`;
    if (!aristas.has(clave)) aristas.set(clave, []);
    aristas.get(clave)!.push([bx, by]);
  };
  for (const clave of lleno) {
    const [x, y] = clave.split(",").map(Number);
    if (!hay(x, y - 1)) anadir(x, y, x + 1, y);
    if (!hay(x + 1, y)) anadir(x + 1, y, x + 1, y + 1);
    if (!hay(x, y + 1)) anadir(x + 1, y + 1, x, y + 1);
    if (!hay(x - 1, y)) anadir(x, y + 1, x, y);
  }
  const anillos: string[] = [];
  for (const [inicio, destinos] of aristas) {
    while (destinos.length > 0) {
      const puntos: [number, number][] = [inicio.split(",").map(Number) as [number, number]];
      let siguiente = destinos.pop()!;
      while (`${siguiente[0]},${siguiente[1]}` !== inicio) {
        puntos.push(siguiente);
        siguiente = aristas.get(`${siguiente[0]},${siguiente[1]}`)!.pop()!;
      }
      anillos.push(
        "M" + puntos.map(([x, y]) => `${+(x0 + x * lado).toFixed(3)} ${+(y0 + y * lado).toFixed(3)}`).join("L") + "Z",
      );
    }
  }
  return anillos.join("");
}
