// The tournaments section's state: the grouped report, the last tournaments and the profit graph of one subject,
// asked together and shown together; a newer request drops the answers of an older one.
import { batch, signal } from "@preact/signals";

import { textoError } from "../comun/texto_error";
import { api, type SujetoFiltro } from "../nucleo/api";
import {
  type FilaInformeTorneos,
  type FilaTorneo,
  leerFilasInformeTorneos,
  leerFilasTorneo,
  leerPuntosGraficaTorneos,
  type PuntoGraficaTorneos,
} from "./filas";

export const kAgrupacionesTorneos = ["buyin", "multiplicador", "dia"] as const;
export type AgrupacionTorneos = (typeof kAgrupacionesTorneos)[number];
export const kLimiteUltimos = 100;

export interface DatosTorneos {
  filas: FilaInformeTorneos[];
  ultimos: FilaTorneo[];
  puntos: PuntoGraficaTorneos[];
}

export const sujetoFijado = (s: SujetoFiltro) => s.jugador !== "" || s.alias !== null;

// The total row is the report's last row when its group is null; without it there are no tournaments.
export function filaTotal(filas: readonly FilaInformeTorneos[]): FilaInformeTorneos | null {
  const ultima = filas.at(-1);
  return ultima && ultima.grupo === null ? ultima : null;
}

export function crearEstadoTorneos() {
  const agrupacion = signal<AgrupacionTorneos>("buyin");
  const datos = signal<DatosTorneos | null>(null);
  const error = signal("");
  let ultima = 0;

  const cargar = async (sujeto: SujetoFiltro) => {
    const esta = ++ultima;
    if (!sujetoFijado(sujeto)) {
      batch(() => {
        datos.value = null;
        error.value = "";
      });
      return;
    }
    const s = { jugador: sujeto.jugador, alias: sujeto.alias };
    try {
      const [filas, ultimos, puntos] = await Promise.all([
        api.informeTorneos(s, agrupacion.value),
        api.listaTorneos(s, kLimiteUltimos, 0),
        api.graficaTorneos(s),
      ]);
      if (esta !== ultima) return;
      batch(() => {
        datos.value = {
          filas: leerFilasInformeTorneos(filas),
          ultimos: leerFilasTorneo(ultimos),
          puntos: leerPuntosGraficaTorneos(puntos),
        };
        error.value = "";
      });
    } catch (e) {
      if (esta === ultima) error.value = textoError(e);
    }
  };

  return { agrupacion, datos, error, cargar };
}

export type EstadoTorneos = ReturnType<typeof crearEstadoTorneos>;
