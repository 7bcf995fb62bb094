// This area's pieces of the main window's frame, each reading the window's import state.
import type { ReadonlySignal } from "@preact/signals";

import { BarraImportacion } from "./barra_importacion";
import type { AvisoImportacion } from "./estado";
import { LineaFallo } from "./linea_fallo";
import { LineaResumen } from "./linea_resumen";
import { PrimeraImportacion } from "./primera_importacion";
import type { FalloImportacion, ProgresoImportacion } from "./progreso";

interface ConImportacion {
  principal: {
    progreso: ReadonlySignal<ProgresoImportacion | null>;
    avisoImportacion: ReadonlySignal<AvisoImportacion | null>;
    cerrarAvisoImportacion: () => void;
    sostenerAvisoImportacion: (si: boolean) => void;
    avisoImportacionLeido: ReadonlySignal<boolean>;
    marcarAvisoImportacionLeido: () => void;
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

// The last folder import's failure, then the last import's notice.
export function ResumenImportacionPrincipal({ principal }: ConImportacion) {
  const fallo = principal.falloImportacion.value;
  const aviso = principal.avisoImportacion.value;
  return (
    <>
      {fallo && <LineaFallo fallo={fallo} alCerrar={principal.cerrarFalloImportacion} />}
      {aviso && (
        <LineaResumen
          aviso={aviso}
          alCerrar={principal.cerrarAvisoImportacion}
          alSostener={principal.sostenerAvisoImportacion}
          leido={principal.avisoImportacionLeido.value}
          alLeer={principal.marcarAvisoImportacionLeido}
        />
      )}
    </>
  );
}
