import "./importacion.css";

import { useEffect, useState } from "preact/hooks";

import { traducir } from "../textos";
import type { ResumenImportacion } from "./progreso";
import { textoErrores, textoResumen } from "./rotulos";

interface Props {
  resumen: ResumenImportacion;
  alCerrar: () => void;
  // Whether the user is reading it (the pointer or the focus on it, its errors open): it then stays.
  alSostener: (si: boolean) => void;
}

// The last import's summary above the main area, with its errors folded away.
export function LineaResumen({ resumen, alCerrar, alSostener }: Props) {
  const [abierta, setAbierta] = useState(false);
  const [encima, setEncima] = useState(false);
  const [enfocada, setEnfocada] = useState(false);
  const sostenida = abierta || encima || enfocada;
  useEffect(() => alSostener(sostenida), [sostenida]);
  useEffect(() => () => alSostener(false), []);
  return (
    <div
      class="linea-resumen"
      role="status"
      onPointerEnter={() => setEncima(true)}
      onPointerLeave={() => setEncima(false)}
      onFocusIn={() => setEnfocada(true)}
      onFocusOut={(e) => setEnfocada(e.currentTarget.contains(e.relatedTarget as Node | null))}
    >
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
