// Readers of the answers the main window and the reports live on (the database's counts, the statistics'
// catalogue, the aliases a subject may be); they never fail, a wrong field takes its default.
import { esObjeto, finito, type Objeto } from "../comun/lectura";

export interface EstadoBase {
  manos: number;
  manosCash: number;
  manosTorneo: number;
  heroe: string | null;
  reiniciada: boolean;
}

export const kBaseVacia: EstadoBase = { manos: 0, manosCash: 0, manosTorneo: 0, heroe: null, reiniciada: false };

function objeto(valor: unknown): Objeto {
  return esObjeto(valor) ? valor : {};
}

function cuenta(valor: unknown): number {
  return finito(valor) && valor >= 0 ? Math.trunc(valor) : 0;
}

export function leerEstadoBase(valor: unknown): EstadoBase {
  const o = objeto(valor);
  return {
    manos: cuenta(o.manos),
    manosCash: cuenta(o.manosCash),
    manosTorneo: cuenta(o.manosTorneo),
    heroe: typeof o.heroe === "string" && o.heroe !== "" ? o.heroe : null,
    reiniciada: o.reiniciada === true,
  };
}

// One statistic of the catalogue: its code and name, the rest as it came.
export interface EntradaCatalogo {
  codigo: string;
  nombre: string;
  [campo: string]: unknown;
}

export function leerCatalogo(valor: unknown): EntradaCatalogo[] {
  if (!Array.isArray(valor)) return [];
  return valor.flatMap((e) => {
    const o = objeto(e);
    return typeof o.codigo === "string" ? [{ ...o, codigo: o.codigo, nombre: String(o.nombre ?? o.codigo) }] : [];
  });
}

export interface MiembroAlias {
  sala: string;
  jugador: string;
  manos: number;
  heroe: boolean;
}

export interface Alias {
  id: number;
  nombre: string;
  miembros: MiembroAlias[];
}

export function leerAliases(valor: unknown): Alias[] {
  if (!Array.isArray(valor)) return [];
  return valor.flatMap((e) => {
    const o = objeto(e);
    if (!Number.isInteger(o.id) || typeof o.nombre !== "string") return [];
    const miembros = Array.isArray(o.miembros)
      ? o.miembros.flatMap((m) => {
          const mo = objeto(m);
          return typeof mo.sala === "string" && typeof mo.jugador === "string"
            ? [{ sala: mo.sala, jugador: mo.jugador, manos: cuenta(mo.manos), heroe: mo.heroe === true }]
            : [];
        })
      : [];
    return [{ id: o.id as number, nombre: o.nombre, miembros }];
  });
}
