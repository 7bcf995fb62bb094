// Hand groups: named sets of hole-card situations on one street, "or" between blocks and "and" inside a block.
import { cortar, entre, enteroEntre, esObjeto, lista, listaConNombres, unicos } from "../comun/lectura";
import { traducir } from "../textos";
import { borrarConNombre, guardarConNombre, listaGuardada } from "./almacen_lista";

export const kValoresFuerza = [
  "escalera_color",
  "poker",
  "full",
  "color",
  "escalera",
  "set",
  "trio",
  "dobles",
  "overpair",
  "top",
  "media",
  "baja",
  "nada",
] as const;
export const kValoresProyecto = ["combo", "color", "oesd", "gutshot", "ninguno"] as const;
export const kValoresValor = [
  "two_pair_plus",
  "set",
  "overpair",
  "tpgk",
  "tpwk",
  "middle_pair",
  "low_pair",
  "low_pockets",
  "draw_pair",
  "draw",
  "gutshot",
  "overcards",
  "ace_high",
  "kq_kj_qj",
  "trash",
] as const;

export const kTiposCondicionMano = {
  fuerza: { calles: [1, 2, 3], valores: kValoresFuerza as readonly string[], porDefecto: "top" },
  proyecto: { calles: [1, 2], valores: kValoresProyecto as readonly string[], porDefecto: "color" },
  valor: { calles: [1, 2, 3], valores: kValoresValor as readonly string[], porDefecto: "tpgk" },
};
export type TipoCondicionMano = keyof typeof kTiposCondicionMano;

export interface CondicionMano {
  no: boolean;
  tipo: TipoCondicionMano;
  valores: string[];
}

export interface GrupoManoGuardado {
  nombre: string;
  calle: number;
  bloques: CondicionMano[][];
}

export interface GrupoManoDto {
  calle: number;
  bloques: CondicionMano[][];
}

export const kMaximoGruposMano = 256;
export const kMaximoEnFiltro = 5;

export function condicionManoPorDefecto(tipo: TipoCondicionMano): CondicionMano {
  return { no: false, tipo, valores: [kTiposCondicionMano[tipo].porDefecto] };
}

function leerCondicionMano(valor: unknown, calle: number): CondicionMano | null {
  if (!esObjeto(valor) || typeof valor.tipo !== "string" || !Object.hasOwn(kTiposCondicionMano, valor.tipo)) {
    return null;
  }
  const tipo = valor.tipo as TipoCondicionMano;
  const regla = kTiposCondicionMano[tipo];
  if (!regla.calles.includes(calle)) return null;
  const valores = unicos(lista(valor.valores), entre(regla.valores));
  if (valores.length === 0) return null;
  return { no: valor.no === true, tipo, valores };
}

// Blocks and categories' groups share this shape: the first 10 lists of at most 10 conditions, empty ones dropped.
export function leerBloques<T>(valor: unknown, leer: (condicion: unknown) => T | null): T[][] {
  const bloques: T[][] = [];
  for (const bloque of lista(valor, 10)) {
    const condiciones = lista(bloque, 10)
      .map(leer)
      .filter((c): c is T => c !== null);
    if (condiciones.length > 0) bloques.push(condiciones);
  }
  return bloques;
}

export function leerGrupoMano(valor: unknown): GrupoManoGuardado | null {
  if (!esObjeto(valor) || !enteroEntre(valor.calle, 1, 3) || !Array.isArray(valor.bloques)) return null;
  const calle = valor.calle;
  const bloques = leerBloques(valor.bloques, (c) => leerCondicionMano(c, calle));
  if (bloques.length === 0) return null;
  const nombre = typeof valor.nombre === "string" ? cortar(valor.nombre.trim(), 60) : "";
  return { nombre, calle, bloques };
}

export function copiarGrupoMano(grupo: GrupoManoGuardado): GrupoManoGuardado {
  return { nombre: grupo.nombre, calle: grupo.calle, bloques: grupoManoDto(grupo).bloques };
}

export function grupoManoDto(grupo: GrupoManoDto): GrupoManoDto {
  return {
    calle: grupo.calle,
    bloques: grupo.bloques.map((b) => b.map(({ no, tipo, valores }) => ({ no, tipo, valores: [...valores] }))),
  };
}

const kSerie: [string, TipoCondicionMano, string[]][] = [
  ["topOMejor", "fuerza", ["escalera_color", "poker", "full", "color", "escalera", "set", "trio", "dobles", "overpair", "top"]],
  ["topBuenKicker", "valor", ["two_pair_plus", "set", "overpair", "tpgk"]],
  ["marginales", "valor", ["tpwk", "middle_pair", "low_pair", "low_pockets"]],
  ["proyectosFuertes", "proyecto", ["combo", "color", "oesd"]],
  ["aireAs", "valor", ["ace_high"]],
];

export function gruposManoPorDefecto(): GrupoManoGuardado[] {
  return kSerie.map(([clave, tipo, valores]) => ({
    nombre: traducir(`gruposMano.serie.${clave}`),
    calle: 1,
    bloques: [[{ no: false, tipo, valores: [...valores] }]],
  }));
}

export const gruposManoGuardados = listaGuardada("talvex-tracker.grupos-mano.v1", (valor) =>
  Array.isArray(valor) ? listaConNombres(valor, leerGrupoMano, kMaximoGruposMano) : gruposManoPorDefecto(),
);

export function guardarGrupoMano(grupo: GrupoManoGuardado, anterior: string | null): boolean {
  const leido = leerGrupoMano(grupo);
  if (!leido || leido.nombre === "") return false;
  const nueva = guardarConNombre(gruposManoGuardados.leer(), leido, anterior, kMaximoGruposMano);
  if (!nueva) return false;
  gruposManoGuardados.escribir(nueva);
  return true;
}

export function borrarGrupoMano(nombre: string): void {
  borrarConNombre(gruposManoGuardados, nombre);
}

// The filter's list with the group put last; only the last five stay.
export function anadirGrupoMano(filtro: { gruposMano: GrupoManoGuardado[] }, grupo: GrupoManoGuardado) {
  const lista = filtro.gruposMano.filter((g) => g.nombre !== grupo.nombre);
  return [...lista, copiarGrupoMano(grupo)].slice(-kMaximoEnFiltro);
}

export function etiquetaValorMano(tipo: TipoCondicionMano, valor: string): string {
  if (tipo === "proyecto" && valor === "ninguno") return traducir("proyecto.vacio");
  return traducir(`${tipo}.${valor}`);
}

export function prefijoNo(no: boolean, texto: string): string {
  return no ? `${traducir("boards.no")} ${texto}` : texto;
}

// Street label, then the blocks: "and" inside, "or" between blocks in parentheses.
export function textoBloques<T>(calle: number, bloques: T[][], texto: (c: T) => string): string {
  const y = ` ${traducir("boards.y")} `;
  const o = ` ${traducir("boards.o")} `;
  const partes = bloques.map((b) => b.map(texto).join(y));
  const cuerpo = partes.length > 1 ? partes.map((p) => `(${p})`).join(o) : (partes[0] ?? "");
  return `${traducir(`boards.calle.${calle}`)}: ${cuerpo}`;
}

export function textoCondicionMano(c: CondicionMano): string {
  const valores = c.valores.map((v) => etiquetaValorMano(c.tipo, v)).join(" / ");
  return prefijoNo(c.no, `${traducir(`gruposMano.tipo.${c.tipo}`)}: ${valores}`);
}

export function textoGrupoMano(grupo: GrupoManoDto): string {
  return textoBloques(grupo.calle, grupo.bloques, textoCondicionMano);
}
