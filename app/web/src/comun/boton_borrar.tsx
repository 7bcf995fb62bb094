// Deleting from a list takes two clicks: the first arms the button ("¿Borrar?"); moving the pointer off it or
// the focus away disarms it, so a stray second click elsewhere never deletes.
import { useSignal } from "@preact/signals";

import { traducir } from "../textos";

export interface PropsBotonBorrar {
  texto: string;
  etiqueta?: string;
  // The accessible name while armed, when "¿Borrar?" alone would not say what goes.
  etiquetaArmado?: string;
  titulo?: string;
  clase?: string;
  onborrar: () => void;
}

export function BotonBorrar(p: PropsBotonBorrar) {
  const armado = useSignal(false);
  return (
    <button
      type="button"
      class={[p.clase, armado.value ? "armado" : undefined].filter(Boolean).join(" ") || undefined}
      aria-label={armado.value ? p.etiquetaArmado : p.etiqueta}
      title={p.titulo}
      onBlur={() => (armado.value = false)}
      onPointerLeave={() => (armado.value = false)}
      onClick={() => {
        if (armado.value) p.onborrar();
        armado.value = !armado.value;
      }}
    >
      {armado.value ? traducir("comun.borrarConfirmar") : p.texto}
    </button>
  );
}
