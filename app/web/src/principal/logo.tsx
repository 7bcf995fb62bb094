// The product's logo: the import's pixel flame with every cell lit, in the brand colour, its core lighter,
// the rest unlit.
import { kCeldas, kLadoDibujo, kPasoCelda, kTamanoCelda, type TipoCelda } from "../importacion/llama";

const kColor: Record<TipoCelda, string> = { llama: "var(--marca)", nucleo: "var(--nucleo)", vacia: "var(--logo-vacia)" };

export function Logo({ tamano = 40 }: { tamano?: number }) {
  return (
    <svg
      class="logo"
      width={tamano}
      height={tamano}
      viewBox={`0 0 ${kLadoDibujo} ${kLadoDibujo}`}
      role="img"
      aria-label="Talvex Tracker"
    >
      {kCeldas.map((c) => (
        <rect
          key={`${c.columna}-${c.fila}`}
          x={c.columna * kPasoCelda}
          y={c.fila * kPasoCelda}
          width={kTamanoCelda}
          height={kTamanoCelda}
          fill={kColor[c.tipo]}
        />
      ))}
    </svg>
  );
}
