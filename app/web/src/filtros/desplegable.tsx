// A button with a pop-up below it: a click outside the block or Escape closes it.
import type { ComponentChildren } from "preact";
import { useRef } from "preact/hooks";

import { useCerrarFuera } from "../comun/cerrar_fuera";

export interface PropsDesplegable {
  abierto: boolean;
  onabierto: (abierto: boolean) => void;
  boton: ComponentChildren;
  etiqueta?: string;
  titulo?: string;
  clase?: string;
  children: ComponentChildren;
}

export function Desplegable(p: PropsDesplegable) {
  const bloque = useRef<HTMLDivElement>(null);
  useCerrarFuera(p.abierto, bloque, () => p.onabierto(false));
  return (
    <div class={`desplegable ${p.clase ?? ""}`} ref={bloque}>
      <button
        type="button"
        aria-expanded={p.abierto}
        aria-label={p.etiqueta}
        title={p.titulo}
        onClick={() => p.onabierto(!p.abierto)}
      >
        {p.boton}
      </button>
      {p.abierto && <div class="desplegable-panel">{p.children}</div>}
    </div>
  );
}
