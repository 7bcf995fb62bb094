import { crearEspejo, nuevoOrigen } from "./almacen_espejo";
import { escuchar, invocar, invocarAlSalir } from "./puente";

// This window's mirror of the settings store.
export const espejo = crearEspejo({ invocar, invocarAlSalir, escuchar }, localStorage, nuevoOrigen());

export const almacenEspejo = {
  getItem: espejo.getItem,
  setItem: espejo.setItem,
  removeItem: espejo.removeItem,
};

export const alFallarEscritura = espejo.alFallarEscritura;
