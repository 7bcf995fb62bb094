import "./importacion.css";

import { fraccionProgreso, type ProgresoImportacion } from "./progreso";
import { ProgresoLlama } from "./progreso_llama";
import { textoProgreso } from "./rotulos";

// The main area while the first hands come in: the flame lights up as the import advances.
export function PrimeraImportacion({ progreso }: { progreso: ProgresoImportacion | null }) {
  return (
    <section class="primera-importacion">
      <ProgresoLlama fraccion={progreso ? fraccionProgreso(progreso) : 0} />
      <p class="suave">{textoProgreso(progreso)}</p>
    </section>
  );
}
