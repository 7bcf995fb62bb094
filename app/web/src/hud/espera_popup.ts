// When a statistic's popup opens on hover and when it closes again.
import { cumpleCondiciones } from "./consultas_config";
import type { ContextoHud } from "./contexto_hud";
import { type Celda, esCodigoGeneral, kPrefijoPropia } from "./modelo";

export const kEsperaAbrir = 450;
export const kEsperaCerrar = 200;

// Only at a table that offers popups, for a catalogue statistic whose cell is shown to this player.
export function abrePopupAlPasar(
  celda: Celda,
  contexto: ContextoHud | undefined,
  popupAuto: boolean,
  enEditor: boolean,
): boolean {
  if (enEditor || !popupAuto || celda.tipo !== "stat" || !contexto?.mesa?.popups) return false;
  const codigo = celda.codigo ?? "";
  if (codigo === "" || codigo.startsWith(kPrefijoPropia) || esCodigoGeneral(codigo)) return false;
  return cumpleCondiciones(celda.condiciones, contexto);
}

export interface EsperaPopup<T> {
  entrarCelda(celda: T): void;
  salirCelda(): void;
  entrarPopup(): void;
  salirPopup(): void;
  cerrar(): void;
  abierta(): T | null;
}

// One hover popup at a time: it opens 450 ms after entering a cell (at once when one is already showing, so
// running the pointer along a row moves it) and closes 200 ms after the pointer left both the cell and the popup.
// `bloqueada` holds it shut while a popup layout is open.
export function crearEsperaPopup<T>(cambiar: (abierta: T | null) => void, bloqueada: () => boolean = () => false): EsperaPopup<T> {
  let abierta: T | null = null;
  let abrir: ReturnType<typeof setTimeout> | undefined;
  let cerrarTras: ReturnType<typeof setTimeout> | undefined;

  const poner = (celda: T | null) => {
    if (celda === abierta) return;
    abierta = celda;
    cambiar(celda);
  };
  const pararAbrir = () => {
    clearTimeout(abrir);
    abrir = undefined;
  };
  const pararCerrar = () => {
    clearTimeout(cerrarTras);
    cerrarTras = undefined;
  };
  const programarCierre = () => {
    pararCerrar();
    cerrarTras = setTimeout(() => poner(null), kEsperaCerrar);
  };

  return {
    entrarCelda(celda) {
      pararAbrir();
      pararCerrar();
      if (celda === abierta) return;
      abrir = setTimeout(
        () => {
          abrir = undefined;
          if (!bloqueada()) poner(celda);
        },
        abierta === null ? kEsperaAbrir : 0,
      );
    },
    salirCelda() {
      pararAbrir();
      if (abierta !== null) programarCierre();
    },
    entrarPopup: pararCerrar,
    salirPopup: programarCierre,
    cerrar() {
      pararAbrir();
      pararCerrar();
      poner(null);
    },
    abierta: () => abierta,
  };
}
