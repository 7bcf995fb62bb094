import { crearEspejo, nuevoOrigen } from "./almacen_espejo";
import { escuchar, invocar, invocarAlSalir } from "./puente";

// This window's mirror of the settings store. The bridge is reached at the time of each call, so importing a
// module that keeps settings does not need the bridge ready yet.
export const espejo = crearEspejo(
  {
    invocar: (comando, argumentos) => invocar(comando, argumentos),
    invocarAlSalir: (comando, argumentos) => invocarAlSalir(comando, argumentos),
    escuchar: (evento, manejador) => escuchar(evento, manejador),
  },
  localStorage,
  nuevoOrigen(),
);

export const almacenEspejo = {
  getItem: espejo.getItem,
  setItem: espejo.setItem,
  setItemPerezoso: espejo.setItemPerezoso,
  removeItem: espejo.removeItem,
};

export const alFallarEscritura = espejo.alFallarEscritura;

// A change of a key made elsewhere: the mirror's own notices of another window's writes and the web view's
// storage events for what stays in local storage (the cross-window notices) arrive alike, with the key
// (null: every key) and the new text where the event carries one. Gives back the removal.
export type SeguirCambios = (alCambiar: (clave: string | null, texto: string | null) => void) => () => void;

export function seguirCambiosEn(destino: EventTarget): SeguirCambios {
  return (alCambiar) => {
    const oyente = (e: Event) => {
      const { key, newValue } = e as StorageEvent;
      alCambiar(key ?? null, newValue ?? null);
    };
    destino.addEventListener("storage", oyente);
    return () => destino.removeEventListener("storage", oyente);
  };
}

export const seguirCambios = seguirCambiosEn(window);
