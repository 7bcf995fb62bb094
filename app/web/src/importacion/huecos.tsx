// This area's pieces of the main window's frame, each reading the window's import state.
import type { ReadonlySignal } from "@preact/signals";

import { BarraImportacion } from "./barra_importacion";
import { LineaFallo } from "./linea_fallo";
import { LineaResumen } from "./linea_resumen";
import { PrimeraImportacion } from "./primera_importacion";
import type { FalloImportacion, ProgresoImportacion, ResumenImportacion } from "./progreso";

interface ConImportacion {
  principal: {
    progreso: ReadonlySignal<ProgresoImportacion | null>;
    resumen: ReadonlySignal<ResumenImportacion | null>;
    cerrarResumen: () => void;
    sostenerResumen: (si: boolean) => void;
    falloImportacion: ReadonlySignal<FalloImportacion | null>;
    cerrarFalloImportacion: () => void;
  };
}

export function BarraImportacionPrincipal({ principal }: ConImportacion) {
  return <BarraImportacion progreso={principal.progreso.value} />;
}

export function PrimeraImportacionPrincipal({ principal }: ConImportacion) {
  return <PrimeraImportacion progreso={principal.progreso.value} />;
}

// The last folder import's failure, then the last summary.
export function ResumenImportacionPrincipal({ principal }: ConImportacion) {
  const fallo = principal.falloImportacion.value;
  const resumen = principal.resumen.value;
  return (
    <>
      {fallo && <LineaFallo fallo={fallo} alCerrar={principal.cerrarFalloImportacion} />}
      {resumen && <LineaResumen resumen={resumen} alCerrar={principal.cerrarResumen} alSostener={principal.sostenerResumen} />}
    </>
  );
}
