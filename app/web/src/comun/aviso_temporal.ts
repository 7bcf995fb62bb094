// A notice that leaves by itself a while after it is shown, unless the user is reading it: while held (the
// pointer or the focus on it) it stays, and once let go it leaves a whole while later. One that must be acted
// on is shown to stay until closed.
import { type ReadonlySignal, signal } from "@preact/signals";

export function crearAvisoTemporal<T>(duracionMs: number) {
  const valor = signal<T | null>(null);
  let reloj: ReturnType<typeof setTimeout> | undefined;
  let seQueda = false;
  let sostenido = false;

  const programar = () => {
    clearTimeout(reloj);
    reloj = undefined;
    if (valor.value === null || seQueda || sostenido) return;
    reloj = setTimeout(() => {
      reloj = undefined;
      valor.value = null;
    }, duracionMs);
  };

  return {
    valor: valor as ReadonlySignal<T | null>,
    mostrar(nuevo: T, quedarse = false) {
      valor.value = nuevo;
      seQueda = quedarse;
      programar();
    },
    cerrar() {
      valor.value = null;
      programar();
    },
    sostener(si: boolean) {
      if (si === sostenido) return;
      sostenido = si;
      programar();
    },
    // The view or window showing it goes away: its timer goes with it.
    detener() {
      clearTimeout(reloj);
      reloj = undefined;
    },
  };
}

export type AvisoTemporal<T> = ReturnType<typeof crearAvisoTemporal<T>>;
