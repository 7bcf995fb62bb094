// The views of the main window's sections, one line each. Each receives the main window's state (filter,
// catalogue, subject, mode...).
import type { ComponentType } from "preact";

import { Configuracion } from "../ajustes/configuracion";
import { SeccionEstadisticas } from "../estadisticas/seccion_estadisticas";
import type { PropsSeccion, Seccion } from "../filtros/marco";
import { VistaJugadores } from "../jugadores/busqueda/vista_jugadores";
import { VistaMarcadas } from "../manos/marcadas/vista_marcadas";
import { SeccionObjetivos } from "../resumenes/seccion_objetivos";
import { SeccionResumenes } from "../resumenes/seccion_resumenes";
import { SeccionInformes } from "../torneos/seccion_informes";
import { SeccionTorneos } from "../torneos/seccion_torneos";

export const kVistasSeccion: Record<Seccion, ComponentType<PropsSeccion>> = {
  estadisticas: SeccionEstadisticas,
  resumenes: SeccionResumenes,
  informes: SeccionInformes,
  jugadores: VistaJugadores,
  marcadas: VistaMarcadas,
  torneos: SeccionTorneos,
  objetivos: SeccionObjetivos,
  configuracion: Configuracion,
};
