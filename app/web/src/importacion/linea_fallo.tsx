import "./importacion.css";

import { traducir } from "../textos";
import type { FalloImportacion } from "./progreso";
import { textoFallo } from "./rotulos";

// A failed folder import above the main area, until closed or until another import starts.
export function LineaFallo({ fallo, alCerrar }: { fallo: FalloImportacion; alCerrar: () => void }) {
  return (
    <div class="linea-resumen linea-fallo" role="alert">
      <div class="linea-resumen-fila">
        <span class="pierde">{textoFallo(fallo)}</span>
        <button type="button" class="cerrar" aria-label={traducir("comun.cerrar")} title={traducir("comun.cerrar")} onClick={alCerrar}>
          ×
        </button>
      </div>
    </div>
  );
}
