// Pieces of the main window's frame that other areas provide, one line each; null shows nothing.
import type { ComponentType } from "preact";

import { AsistenteSpotPrincipal, DialogoGrupoRivales, DialogoGrupoSujeto } from "../filtros/dialogos_principal";
import type { TipoDialogo } from "../filtros/marco";
import {
  BarraImportacionPrincipal,
  PrimeraImportacionPrincipal,
  ResumenImportacionPrincipal,
} from "../importacion/huecos";
import { DialogoAliasPrincipal } from "../jugadores/alias/dialogo_alias_principal";
import { Campana } from "../web/campana";
import type { Principal } from "./estado";

// A slot receives the whole window: those that read its import or its account take only that part.
type ConVentana = { principal: Principal };

export const kHuecos: {
  // The sidebar's import bar, shown while importing.
  barraImportacion: ComponentType<ConVentana> | null;
  // The main area's screen while the first import runs.
  primeraImportacion: ComponentType<ConVentana> | null;
  // The main area's lines with the last import's failure or summary.
  resumenImportacion: ComponentType<ConVentana> | null;
  // The sidebar's notifications panel.
  notificaciones: ComponentType<ConVentana> | null;
} = {
  barraImportacion: BarraImportacionPrincipal,
  primeraImportacion: PrimeraImportacionPrincipal,
  resumenImportacion: ResumenImportacionPrincipal,
  notificaciones: Campana,
};

// The dialogs over the main window, one line each: what opened one is in `principal.dialogo.value.datos`
// (the alias to show, the statistic and row...); `principal.cerrarDialogo()` closes it.
export const kDialogos: Record<TipoDialogo, ComponentType<ConVentana> | null> = {
  alias: DialogoAliasPrincipal,
  grupo: DialogoGrupoSujeto,
  grupoRivales: DialogoGrupoRivales,
  detalle: null,
  propias: null,
  asistente: AsistenteSpotPrincipal,
};
