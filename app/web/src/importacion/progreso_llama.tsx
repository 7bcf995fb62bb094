import "./importacion.css";

import { traducir } from "../textos";
import { encendidas, kCeldas, kLadoDibujo, kPasoCelda, kTamanoCelda, valorAccesible } from "./llama";

interface Props {
  fraccion: number;
  etiqueta?: string;
}

// The pixel flame: every cell drawn, the first ones in lighting order lit in their kind.
export function ProgresoLlama({ fraccion, etiqueta }: Props) {
  const lit = encendidas(fraccion);
  return (
    <svg
      class="progreso-llama"
      width={kLadoDibujo}
      height={kLadoDibujo}
      viewBox={`0 0 ${kLadoDibujo} ${kLadoDibujo}`}
      role="progressbar"
      aria-label={etiqueta ?? traducir("importar.importando")}
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={valorAccesible(fraccion)}
    >
      {kCeldas.map((c) => {
        const encendida = lit.has(`${c.fila},${c.columna}`);
        return (
          <rect
            key={`${c.fila},${c.columna}`}
            x={c.columna * kPasoCelda}
            y={c.fila * kPasoCelda}
            width={kTamanoCelda}
            height={kTamanoCelda}
            class={encendida ? `celda-${c.tipo}` : "celda-apagada"}
          />
        );
      })}
    </svg>
  );
}
