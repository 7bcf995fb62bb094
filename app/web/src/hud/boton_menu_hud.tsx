import type { Signal } from "@preact/signals";

import { Icono } from "../comun/icono";
import { traducir } from "../textos";

export interface PropsBotonMenuHud {
  // Open or closed, switched by the button.
  menu: Signal<boolean>;
  // The HUD is not shown: the button stays, dimmed, to bring it back.
  apagado: boolean;
  ayuda: string;
}

// The "HUD ▾" button that opens the menu of a HUD over a table.
export function BotonMenuHud(p: PropsBotonMenuHud) {
  return (
    <button
      type="button"
      class={p.apagado ? "apagado" : undefined}
      title={p.ayuda}
      aria-haspopup="menu"
      aria-expanded={p.menu.value}
      onClick={() => (p.menu.value = !p.menu.value)}
    >
      {traducir("opcionesHud.hud")} <Icono nombre="desplegar" />
    </button>
  );
}
