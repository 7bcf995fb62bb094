import "./importacion.css";

import { useState } from "preact/hooks";

import { traducir } from "../textos";
import type { ResumenImportacion } from "./progreso";
import { textoErrores, textoResumen } from "./rotulos";

interface Props {
  resumen: ResumenImportacion;
  alCerrar: () => void;
}

// The last import's summary above the main area, with its errors folded away.
export function LineaResumen({ resumen, alCerrar }: Props) {
  const [abierta, setAbierta] = useState(false);
  return (
    <div class="linea-resumen" role="status">
      <div class="linea-resumen-fila">
        <span>{textoResumen(resumen)}</span>
        <button type="button" class="cerrar" aria-label={traducir("comun.cerrar")} title={traducir("comun.cerrar")} onClick={alCerrar}>
          ×
        </button>
      </div>
      {resumen.errores > 0 && (
        <details class="linea-resumen-errores" open={abierta} onToggle={(e) => setAbierta(e.currentTarget.open)}>
          <summary class="pierde">{textoErrores(resumen.errores)}</summary>
          <ul>
            {resumen.primerosErrores.map((texto, i) => (
              <li key={i}>{texto}</li>
            ))}
          </ul>
        </details>
      )}
    </div>
  );
}
