// A modal dialog named by its title: the "×", Escape (unless `retenerEscape`) and a click outside close it.
import type { ComponentChildren } from "preact";
import { useEffect, useId, useRef } from "preact/hooks";

import { traducir } from "../textos";

export interface PropsDialogo {
  titulo: string;
  oncerrar: () => void;
  // While a field inside uses Escape for itself.
  retenerEscape?: boolean;
  clase?: string;
  children: ComponentChildren;
}

export function Dialogo(p: PropsDialogo) {
  const dialogo = useRef<HTMLDialogElement>(null);
  const id = useId();
  useEffect(() => {
    const d = dialogo.current;
    if (d && !d.open) d.showModal?.();
    return () => d?.close?.();
  }, []);
  return (
    <dialog
      ref={dialogo}
      class={`dialogo ${p.clase ?? ""}`}
      aria-labelledby={id}
      onCancel={(e) => {
        e.preventDefault();
        if (!p.retenerEscape) p.oncerrar();
      }}
      onClick={(e) => {
        if (e.target === dialogo.current) p.oncerrar();
      }}
    >
      <header>
        <h2 id={id}>{p.titulo}</h2>
        <button type="button" class="cerrar" aria-label={traducir("comun.cerrar")} onClick={p.oncerrar}>
          ×
        </button>
      </header>
      {p.children}
    </dialog>
  );
}
