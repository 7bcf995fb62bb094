// The views of the main window's sections, one line each; a section not built yet is null and shows a
// neutral placeholder. Each receives the main window's state (filter, catalogue, subject, mode...).
import type { ComponentType } from "preact";

import { Configuracion } from "../ajustes/configuracion";
import { SeccionEstadisticas } from "../estadisticas/seccion_estadisticas";
import { VistaMarcadas } from "../manos/marcadas/VistaMarcadas";
import type { Principal } from "./estado";
import type { Seccion } from "./secciones";

export type PropsSeccion = { principal: Principal };

export const kVistasSeccion: Record<Seccion, ComponentType<PropsSeccion> | null> = {
  estadisticas: SeccionEstadisticas,
  resumenes: null,
  informes: null,
  jugadores: null,
  marcadas: VistaMarcadas,
  torneos: null,
  objetivos: null,
  configuracion: Configuracion,
};
