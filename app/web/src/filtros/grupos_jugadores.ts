// Player groups: a set of players described by their long-run statistics, the subject of a filter or its
// opponent condition; four templates and the store of saved groups.
import { esObjeto, finito, finitoONulo, lista, listaConNombres, textoHasta } from "../comun/lectura";
import { traducir } from "../textos";
import { borrarConNombre, listaGuardada } from "./almacen_lista";

export interface RangoGrupo {
  codigo: string;
  minimo: number | null;
  maximo: number | null;
}

export interface GrupoJugadores {
  nombre: string;
  minManos: number;
  excluirHeroes: boolean;
  soloHeroes: boolean;
  rangos: RangoGrupo[];
}

// The group as the back end knows it (no name).
export interface GrupoDto {
  minManos: number;
  excluirHeroes: boolean;
  soloHeroes: boolean;
  rangos: RangoGrupo[];
}

export const kMaximoGruposGuardados = 30;

export function leerGrupoJugadores(valor: unknown): GrupoJugadores | null {
  if (!esObjeto(valor) || !textoHasta(valor.nombre, 60) || !finito(valor.minManos)) return null;
  const rangos: RangoGrupo[] = [];
  for (const r of lista(valor.rangos)) {
    if (!esObjeto(r) || !textoHasta(r.codigo, 40)) continue;
    rangos.push({ codigo: r.codigo, minimo: finitoONulo(r.minimo), maximo: finitoONulo(r.maximo) });
  }
  return {
    nombre: valor.nombre,
    minManos: Math.max(0, Math.round(valor.minManos)),
    excluirHeroes: valor.excluirHeroes === true,
    soloHeroes: valor.soloHeroes === true,
    rangos,
  };
}

export function copiarGrupo(grupo: GrupoJugadores): GrupoJugadores {
  return {
    nombre: grupo.nombre,
    minManos: grupo.minManos,
    excluirHeroes: grupo.excluirHeroes,
    soloHeroes: grupo.soloHeroes ?? false,
    rangos: grupo.rangos.map(({ codigo, minimo, maximo }) => ({ codigo, minimo, maximo })),
  };
}

export function grupoDto(grupo: GrupoJugadores): GrupoDto {
  const { nombre: _nombre, ...resto } = copiarGrupo(grupo);
  return resto;
}

const kPlantillas = {
  rivales: { minManos: 1, rangos: [] },
  fishPasivos: {
    minManos: 30,
    rangos: [
      { codigo: "vpip", minimo: 40, maximo: null },
      { codigo: "pfr", minimo: null, maximo: 10 },
    ],
  },
  regulares: {
    minManos: 50,
    rangos: [
      { codigo: "vpip", minimo: 15, maximo: 35 },
      { codigo: "pfr", minimo: 12, maximo: null },
    ],
  },
  agresivos: { minManos: 30, rangos: [{ codigo: "pfr", minimo: 30, maximo: null }] },
} satisfies Record<string, { minManos: number; rangos: RangoGrupo[] }>;

export type ClavePlantilla = keyof typeof kPlantillas;
export const kClavesPlantilla = Object.keys(kPlantillas) as ClavePlantilla[];

// A key that names no template gives the first one.
export function plantillaGrupo(clave: string): GrupoJugadores {
  const nombre = (kClavesPlantilla as string[]).includes(clave) ? (clave as ClavePlantilla) : kClavesPlantilla[0];
  const plantilla = kPlantillas[nombre];
  return copiarGrupo({
    nombre: traducir(`grupo.${nombre}`),
    minManos: plantilla.minManos,
    excluirHeroes: true,
    soloHeroes: false,
    rangos: plantilla.rangos,
  });
}

const leerLista = (valor: unknown) => listaConNombres(valor, leerGrupoJugadores, kMaximoGruposGuardados);

export const gruposGuardados = listaGuardada("talvex-tracker.grupos.v1", leerLista);

// A new name is refused when the list is full (it would be cut off when read); an existing name is replaced
// and moves to the end.
export function guardarGrupoJugadores(grupo: GrupoJugadores): boolean {
  const leido = leerGrupoJugadores(grupo);
  const nombre = leido?.nombre.trim() ?? "";
  if (!leido || nombre === "") return false;
  const resto = gruposGuardados.leer().filter((g) => g.nombre !== nombre);
  if (resto.length >= kMaximoGruposGuardados) return false;
  gruposGuardados.escribir([...resto, { ...leido, nombre }]);
  return true;
}

export function borrarGrupoJugadores(nombre: string): void {
  borrarConNombre(gruposGuardados, nombre.trim());
}

function canonico(grupo: GrupoJugadores): string {
  return JSON.stringify({ ...copiarGrupo(grupo), nombre: grupo.nombre.trim() });
}

export function grupoGuardadoIgual(grupo: GrupoJugadores): GrupoJugadores | null {
  const leido = leerGrupoJugadores(grupo);
  if (!leido) return null;
  const buscado = canonico(leido);
  return gruposGuardados.leer().find((g) => canonico(g) === buscado) ?? null;
}
