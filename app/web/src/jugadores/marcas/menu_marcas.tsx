// What the hand's tag control and the player's marker menu share: a menu closed by a press outside it or
// Escape, and the error of the last change, cleared by the next one the back end takes.
import "./marcas.css";

import { useSignal } from "@preact/signals";
import { useRef } from "preact/hooks";

import { useCerrarFuera } from "../../comun/cerrar_fuera";

export function useMenuMarcas() {
  const abierto = useSignal(false);
  const error = useSignal("");
  const raiz = useRef<HTMLSpanElement>(null);
  useCerrarFuera(abierto.value, raiz, () => (abierto.value = false));

  // `hecho` follows only when the back end took the change.
  const cambiar = async (accion: () => Promise<unknown>, hecho: () => void) => {
    try {
      await accion();
    } catch (e) {
      error.value = String(e);
      return;
    }
    error.value = "";
    hecho();
  };

  return { abierto, error, raiz, cambiar };
}

export function ErrorMarcas({ error }: { error: string }) {
  return error ? (
    <span class="pierde error-marcas" role="alert">
      {error}
    </span>
  ) : null;
}
