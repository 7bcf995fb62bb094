// A pop-up's closing rules: a press outside it or Escape closes it.
import { type RefObject } from "preact";
import { useEffect } from "preact/hooks";

export function useCerrarFuera(abierto: boolean, raiz: RefObject<HTMLElement | null>, cerrar: () => void): void {
  useEffect(() => {
    if (!abierto) return;
    const alPulsar = (e: PointerEvent) => {
      if (raiz.current && !raiz.current.contains(e.target as Node)) cerrar();
    };
    const alTeclear = (e: KeyboardEvent) => {
      if (e.key === "Escape") cerrar();
    };
    document.addEventListener("pointerdown", alPulsar, true);
    document.addEventListener("keydown", alTeclear, true);
    return () => {
      document.removeEventListener("pointerdown", alPulsar, true);
      document.removeEventListener("keydown", alTeclear, true);
    };
  }, [abierto]);
}

// Clicks, double clicks and keys inside a menu stay there (a hand row must not open its hand).
export const kSinSalir = {
  onClick: (e: Event) => e.stopPropagation(),
  onDblClick: (e: Event) => e.stopPropagation(),
  onKeyDown: (e: Event) => e.stopPropagation(),
};
