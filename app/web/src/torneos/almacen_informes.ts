// The saved tournament reports as one setting, read when the main script loads and written whole, cleaned by the
// reports' reader both ways; nothing stored (or not a list) is "no saved list".
import { type Signal, signal } from "@preact/signals";

import { type AlmacenTexto, claveAjuste } from "../comun/clave_ajuste";
import { almacenEspejo } from "../nucleo/espejo";
import { type InformeGuardado, leerInformesGuardados, normalizarInformes } from "./informes_guardados";

export function crearAlmacenInformes(almacen: AlmacenTexto = almacenEspejo) {
  const clave = claveAjuste<InformeGuardado[] | null>("talvex-tracker.informes.v1", leerInformesGuardados, almacen);
  const informes = signal(clave.leer());
  return {
    informes: informes as Readonly<Signal<InformeGuardado[] | null>>,
    guardar: (lista: readonly unknown[]) => {
      const limpia = normalizarInformes(lista);
      informes.value = limpia;
      clave.guardar(limpia);
    },
  };
}

export const informesGuardados = crearAlmacenInformes();
