import "./importacion.css";

import { traducir } from "../textos";
import type { ProgresoImportacion } from "./progreso";
import { porcentajeProgreso, textoProgreso, textoValorBarra } from "./rotulos";

// The sidebar's bar while an import runs, from the latest progress payload (none before the first).
export function BarraImportacion({ progreso }: { progreso: ProgresoImportacion | null }) {
  const porcentaje = porcentajeProgreso(progreso);
  return (
    <div
      class="barra-importacion"
      role="progressbar"
      aria-label={traducir("importar.importando")}
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={porcentaje}
      aria-valuetext={textoValorBarra(progreso)}
    >
      <div class="barra-importacion-pista">
        <div class="barra-importacion-relleno" style={{ width: `${porcentaje}%` }} />
      </div>
      <div class="barra-importacion-texto">{textoProgreso(progreso)}</div>
    </div>
  );
}
