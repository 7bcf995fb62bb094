// This area's pieces of the main window's frame, each reading the window's import state.
import type { ReadonlySignal, Signal } from "@preact/signals";

import { BarraImportacion } from "./barra_importacion";
import { LineaResumen } from "./linea_resumen";
import { PrimeraImportacion } from "./primera_importacion";
import type { ProgresoImportacion, ResumenImportacion } from "./progreso";

interface ConImportacion {
  principal: {
    progreso: ReadonlySignal<ProgresoImportacion | null>;
    resumen: Signal<ResumenImportacion | null>;
  };
}

export function BarraImportacionPrincipal({ principal }: ConImportacion) {
  return <BarraImportacion progreso={principal.progreso.value} />;
}

export function PrimeraImportacionPrincipal({ principal }: ConImportacion) {
  return <PrimeraImportacion progreso={principal.progreso.value} />;
}

export function ResumenImportacionPrincipal({ principal }: ConImportacion) {
  const resumen = principal.resumen.value;
  return resumen && <LineaResumen resumen={resumen} alCerrar={() => (principal.resumen.value = null)} />;
}
