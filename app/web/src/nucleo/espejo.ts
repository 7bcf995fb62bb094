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
  removeItem: espejo.removeItem,
};

export const alFallarEscritura = espejo.alFallarEscritura;
