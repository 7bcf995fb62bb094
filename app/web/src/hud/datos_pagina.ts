// This page's HUD numbers: one set of caches, the back end's commands, the game mode, and the caches emptied when
// an import reaches the phase "guardado".
import {
  analisisFormulas,
  analizarPendientes,
  codigosDeFormula,
  idsReferenciados,
  valorFormula,
  variablesDeFilaHud,
} from "../estadisticas/formulas";
import { modoJuego } from "../filtros/modo";
import { leerProgreso } from "../importacion/progreso";
import { api } from "../nucleo/api";
import { escuchar } from "../nucleo/puente";
import { crearDatosHud } from "./datos";

export const { datosHud, datosPopupHud, limpiarCachesHud } = crearDatosHud({
  estadisticasHud: (jugadores, codigos, modo, filtro) => api.estadisticasHud(jugadores, codigos, modo, filtro),
  informePropias: (filtro, agrupacion, propias) => api.informePropias(filtro, agrupacion, propias),
  modoActual: () => modoJuego.actual.value,
  // The user's custom statistics join here once their store exists; until then a design's custom cells find no
  // statistic and show "–".
  propias: () => new Map(),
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
