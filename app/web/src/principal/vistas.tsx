// The views of the other windows, one line each: the window router mounts the one the page address names.
import type { ComponentType } from "preact";

import { VistaEditorHud } from "../hud/editor/vista_editor_hud";
import { VistaOpcionesHud } from "../hud/vista_opciones_hud";
import { VistaHudVivo } from "../hud/vivo/vista_hud_vivo";
import { VistaNotas } from "../jugadores/notas/ventana_notas_jugador";
import { VentanaMano } from "../manos/detalle/ventana_mano";
import type { PropsVista, VistaVentana } from "../nucleo/ruta";

export const kVistas: Record<VistaVentana, ComponentType<PropsVista>> = {
  hud: VistaEditorHud,
  hudvivo: VistaHudVivo,
  opcioneshud: VistaOpcionesHud,
  notas: VistaNotas,
  replayer: VentanaMano,
  detalle: VentanaMano,
  nota: VentanaMano,
};
