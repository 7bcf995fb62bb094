// The drafts of the hand-group and board-category editors and the edits they take. A draft may hold a condition
// with nothing chosen (it then reads as incomplete); every edit answers a new draft.
import {
  type CategoriaBoardGuardada,
  cartasDeCalle,
  type CondicionBoard,
  condicionBoardPorDefecto,
  kParejas,
  type TipoBoard,
} from "./categorias_board";
import {
  type CondicionMano,
  condicionManoPorDefecto,
  type GrupoManoGuardado,
  kTiposCondicionMano,
  type TipoCondicionMano,
} from "./grupos_mano";

export const kMaximoBloques = 10;
export const kMaximoCondiciones = 10;

// What the editor opens on: the entry of that name, else the first saved, else a new draft.
export function borradorInicial<T extends { nombre: string }>(guardados: readonly T[], nombre: string | null, nuevo: () => T): T {
  return (nombre === null ? undefined : guardados.find((g) => g.nombre === nombre)) ?? guardados[0] ?? nuevo();
}

export function nombreTomado(guardados: readonly { nombre: string }[], nombre: string, editando: string | null): boolean {
  const limpio = nombre.trim();
  return limpio !== "" && limpio !== editando && guardados.some((g) => g.nombre === limpio);
}

// "And" inside a block, "or" between blocks: removing a block's last condition removes the block, and removing
// the last block puts back one holding `porDefecto`.
export function quitarCondicion<T>(bloques: readonly T[][], b: number, i: number, porDefecto: () => T): T[][] {
  const nuevos = bloques.map((bloque, j) => (j === b ? bloque.filter((_, k) => k !== i) : [...bloque])).filter((x) => x.length > 0);
  return nuevos.length > 0 ? nuevos : [[porDefecto()]];
}

export function anadirCondicion<T>(bloques: readonly T[][], b: number, condicion: T): T[][] {
  return bloques.map((bloque, j) => (j === b && bloque.length < kMaximoCondiciones ? [...bloque, condicion] : [...bloque]));
}

export function anadirBloque<T>(bloques: readonly T[][], condicion: T): T[][] {
  return bloques.length < kMaximoBloques ? [...bloques.map((x) => [...x]), [condicion]] : bloques.map((x) => [...x]);
}

export function cambiarCondicion<T>(bloques: readonly T[][], b: number, i: number, cambio: (c: T) => T): T[][] {
  return bloques.map((bloque, j) => bloque.map((c, k) => (j === b && k === i ? cambio(c) : c)));
}

// The values in the catalogue's order, with `valor` switched.
export function alternarEn<T>(catalogo: readonly T[], elegidos: readonly T[], valor: T): T[] {
  return catalogo.filter((v) => (v === valor) !== elegidos.includes(v));
}

// Hand groups.

export function tiposManoDeCalle(calle: number): TipoCondicionMano[] {
  return (Object.keys(kTiposCondicionMano) as TipoCondicionMano[]).filter((t) => kTiposCondicionMano[t].calles.includes(calle));
}

export function grupoManoNuevo(): GrupoManoGuardado {
  return { nombre: "", calle: 1, bloques: [[condicionManoPorDefecto("fuerza")]] };
}

export function cambiarTipoMano(c: CondicionMano, tipo: TipoCondicionMano): CondicionMano {
  return { ...condicionManoPorDefecto(tipo), no: c.no };
}

// The river has no draws: its "proyecto" conditions become the default made hand.
export function ponerCalleMano(grupo: GrupoManoGuardado, calle: number): GrupoManoGuardado {
  const permitidos = tiposManoDeCalle(calle);
  const bloques = grupo.bloques.map((b) => b.map((c) => (permitidos.includes(c.tipo) ? c : cambiarTipoMano(c, "fuerza"))));
  return { ...grupo, calle, bloques };
}

export const condicionManoAnadida = (calle: number) => condicionManoPorDefecto(calle === 3 ? "valor" : "proyecto");

// Board categories.

// The pairings that the street's cards can make.
export function parejasDeCalle(calle: number): string[] {
  if (calle === 1) return ["sin_pareja", "pareja", "trio"];
  if (calle === 2) return kParejas.filter((p) => p !== "full");
  return [...kParejas];
}

export function palosDeCalle(calle: number): number[] {
  return Array.from({ length: cartasDeCalle(calle) }, (_, i) => i + 1);
}

export function escalerasDeCalle(calle: number): number[] {
  return [2, 3, 4, 5].filter((n) => n <= cartasDeCalle(calle));
}

export function categoriaBoardNueva(): CategoriaBoardGuardada {
  return { nombre: "", calle: 1, grupos: [[condicionBoardPorDefecto("carta")]] };
}

export function cambiarTipoBoard(c: CondicionBoard, tipo: TipoBoard): CondicionBoard {
  return { ...condicionBoardPorDefecto(tipo), no: c.no };
}

function ajustarCondicionBoard(c: CondicionBoard, calle: number): CondicionBoard {
  switch (c.tipo) {
    case "carta":
      return { ...c, orden: Math.min(c.orden ?? 1, cartasDeCalle(calle)) };
    case "pareja":
      return { ...c, valores: (c.valores ?? []).filter((v) => parejasDeCalle(calle).includes(v)) };
    case "palos":
      return { ...c, numeros: (c.numeros ?? []).filter((n) => palosDeCalle(calle).includes(n)) };
    case "escalera":
      return { ...c, numeros: (c.numeros ?? []).filter((n) => escalerasDeCalle(calle).includes(n)) };
    default:
      return c;
  }
}

// Orders clamp to the street's cards; suit counts, straight values and pairings it cannot have go.
export function ponerCalleBoard(categoria: CategoriaBoardGuardada, calle: number): CategoriaBoardGuardada {
  return { ...categoria, calle, grupos: categoria.grupos.map((g) => g.map((c) => ajustarCondicionBoard(c, calle))) };
}

// A minimum above the maximum moves the maximum to it, and a maximum below the minimum the minimum.
export function ponerRango(c: CondicionBoard, extremo: "min" | "max", rango: number): CondicionBoard {
  const min = extremo === "min" ? rango : Math.min(c.min ?? rango, rango);
  const max = extremo === "max" ? rango : Math.max(c.max ?? rango, rango);
  return { ...c, min, max };
}
