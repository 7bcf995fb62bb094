// This page's HUD numbers: one set of caches, the back end's commands, the game mode, and the caches emptied when
// an import reaches the phase "guardado".
import { computed } from "@preact/signals";

import {
  analisisFormulas,
  analizarPendientes,
  codigosDeFormula,
  idsReferenciados,
  valorFormula,
  variablesDeFilaHud,
} from "../estadisticas/formulas";
import { listaPropias } from "../estadisticas/propias";
import { consultas } from "../filtros/consultas";
import { modoJuego } from "../filtros/modo";
import { leerProgreso } from "../importacion/progreso";
import { escuchar } from "../nucleo/puente";
import { crearDatosHud, type PropiaHud } from "./datos";

// The user's custom statistics by id, as the HUD reads them; rebuilt only when the list changes.
const propiasHud = computed<ReadonlyMap<string, PropiaHud>>(
  () =>
    new Map(
      listaPropias.value.map(({ id, tipo, formula, oportunidad, hecho }) => [id, { id, tipo, formula, oportunidad, hecho }]),
    ),
);

export const { datosHud, datosPopupHud, limpiarCachesHud } = crearDatosHud({
  estadisticasHud: (jugadores, codigos, modo, filtro) => consultas.estadisticasHud(jugadores, codigos, modo, filtro),
  informePropias: (filtro, agrupacion, propias) => consultas.informePropias(filtro, agrupacion, propias),
  modoActual: () => modoJuego.actual.value,
  propias: () => propiasHud.value,
  analizarPendientes: (textos) => analizarPendientes(textos),
  codigosDeFormula: (texto) => codigosDeFormula(analisisFormulas.value.get(texto)),
  idsReferenciados,
  valorFormula: (texto, fila, codigos) => valorFormula(texto, variablesDeFilaHud(fila, codigos)),
  ahora: () => Date.now(),
  alGuardarImportacion: (aviso) => {
    escuchar("importacion-progreso", (e) => {
      if (leerProgreso(e.payload)?.fase === "guardado") aviso();
    }).catch(() => {});
  },
});
