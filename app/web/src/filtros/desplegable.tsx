// A button with a pop-up below it: a click outside the block or Escape closes it.
import type { ComponentChildren } from "preact";
import { useEffect, useRef } from "preact/hooks";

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
  useEffect(() => {
    if (!p.abierto) return;
    const fuera = (e: MouseEvent) => {
      if (bloque.current && !bloque.current.contains(e.target as Node)) p.onabierto(false);
    };
    const tecla = (e: KeyboardEvent) => {
      if (e.key === "Escape") p.onabierto(false);
    };
    document.addEventListener("mousedown", fuera);
    document.addEventListener("keydown", tecla);
    return () => {
      document.removeEventListener("mousedown", fuera);
      document.removeEventListener("keydown", tecla);
    };
  }, [p.abierto]);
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
