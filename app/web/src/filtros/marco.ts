// What the main window's frame hands the sections and dialogs it hosts: the window's filter and subject, the
// answers they are read against, and the calls that change them. The frame fills it; the areas only read it.
import type { ReadonlySignal, Signal } from "@preact/signals";

import type { Modo } from "./constantes";
import type { Alias, EntradaCatalogo, EstadoBase } from "./datos_base";
import type { FiltroEditable } from "./filtro";
import type { Sujeto } from "./sujeto";

// The main window's sections.
export type Seccion =
  | "estadisticas"
  | "resumenes"
  | "informes"
  | "jugadores"
  | "marcadas"
  | "torneos"
  | "objetivos"
  | "configuracion";

// The dialogs the main window hosts; what each is opened with travels in `datos`.
export type TipoDialogo = "alias" | "grupo" | "grupoRivales" | "detalle" | "propias" | "asistente";
export interface DialogoAbierto {
  tipo: TipoDialogo;
  datos?: unknown;
}

export interface Marco {
  error: Signal<string>;
  modo: ReadonlySignal<Modo>;
  seccion: Signal<Seccion>;
  catalogo: ReadonlySignal<EntradaCatalogo[]>;
  base: ReadonlySignal<EstadoBase>;
  aliases: Signal<Alias[]>;
  aliasPropio: ReadonlySignal<Alias | null>;
  // The filter also holds the subject (player, alias or group).
  filtro: Signal<FiltroEditable>;
  fijarSujeto: (s: Sujeto) => void;
  dialogo: ReadonlySignal<DialogoAbierto | null>;
  abrirDialogo: (tipo: TipoDialogo, datos?: unknown) => void;
  cerrarDialogo: () => void;
}

export type PropsSeccion = { principal: Marco };

// A slot or dialog that reads more of the window (the import, the account) names that part in its own props.
export type PropsHueco = { principal: Marco };
