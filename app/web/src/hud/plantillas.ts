// The three starting designs.
import {
  type Bloque,
  type Celda,
  celdaStat,
  celdaTexto,
  celdaVacia,
  type ConfigHud,
  type Disposicion,
  type MesaHud,
  nuevoBloque,
  nuevoIdHud,
  rellenarFilas,
} from "./modelo";

export const kPlantillas = ["basico", "spins", "completo"] as const;
export type NombrePlantilla = (typeof kPlantillas)[number];

function filaNick(columnas: number): Celda[] {
  const nick: Celda = { ...celdaVacia(), tipo: "nick", span: columnas, negrita: true, alinear: "izquierda" };
  return [nick, ...Array.from({ length: columnas - 1 }, celdaVacia)];
}

function filaStats(...codigos: string[]): Celda[] {
  return codigos.map(celdaStat);
}

function bloque(nombre: string, y: number, filas: Celda[][]): Bloque {
  return { ...nuevoBloque(0, 0, nombre), y, filas: rellenarFilas(filas) };
}

function disposicion(nombre: string, mesa: MesaHud, bloques: Bloque[]): Disposicion {
  return { id: nuevoIdHud(), nombre, mesa, bloques };
}

export function disposicionBasica(): Disposicion {
  return disposicion("General", "todas", [
    bloque("Principal", 6, [
      filaNick(4),
      filaStats("vpip", "pfr", "3bet", "manos"),
      filaStats("cbet_f", "fcbet_f", "wtsd", "af"),
    ]),
  ]);
}

function disposicionSpins(): Disposicion {
  const cabecera = ["VPIP", "PFR", "Limp", "Manos"].map((t) => ({ ...celdaTexto(t), color: "#9c9c9c", tamano: 9 }));
  return disposicion("Heads-up", "hu", [
    bloque("Principal", 6, [
      filaNick(4),
      cabecera,
      filaStats("vpip", "pfr", "limp", "manos"),
      filaStats("robo", "fbb_robo", "3bet", "f3bet"),
      filaStats("cbet_f", "fcbet_f", "xr_f", "wtsd"),
    ]),
  ]);
}

function disposicionCompleta(): Disposicion {
  return disposicion("General", "todas", [
    bloque("Preflop", 6, [
      filaNick(5),
      filaStats("vpip", "pfr", "rfi", "3bet", "manos"),
      filaStats("f3bet", "4bet", "squeeze", "robo", "fbb_robo"),
    ]),
    bloque("Postflop", 84, [
      filaStats("cbet_f", "fcbet_f", "rcbet_f", "cbet_t", "fcbet_t"),
      filaStats("donk_f", "xr_f", "wtsd", "wsd", "af"),
    ]),
  ]);
}

// Any other name gives the basic design.
export function plantillaHud(nombre: string = "basico"): ConfigHud {
  const hacer =
    nombre === "spins" ? disposicionSpins : nombre === "completo" ? disposicionCompleta : disposicionBasica;
  return { disposiciones: [hacer()], mostrar: "todos" };
}
