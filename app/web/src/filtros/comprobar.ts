// Whether the back end can run a filter that came from outside the running page (a filters file, a link).
// `leerFiltro` keeps whatever has the right shape; the back end also refuses unknown words and values out of
// range, and a filter it refuses fails every view it is used in. The texts are the back end's own.
import { kTiposAccion } from "./acciones";
import { kPosiciones } from "./constantes";
import type { FiltroEditable } from "./filtro";
import type { GrupoJugadores } from "./grupos_jugadores";

const kMaximoCota = 100_000;
const kMaximoRangosGrupo = 10;
const kMaximoBytes = 400;
const kAlfabetoSecuencia = /^[A-Z0-9+:? ]*$/;

const cotaValida = (v: number | null) => v === null || (Number.isFinite(v) && v >= 0 && v <= kMaximoCota);
const porcentajeValido = (v: number | null) => v === null || (v >= 0 && v <= 100);
const bytes = (texto: string) => new TextEncoder().encode(texto).length;
const mayusculasAscii = (texto: string) => texto.replace(/[a-z]/g, (c) => c.toUpperCase());

// Positions are read trimmed and in either case.
const esPosicion = (texto: string) => (kPosiciones as readonly string[]).includes(mayusculasAscii(texto.trim()));

// A hand class as the back end reads it: two ranks (a pair) or two different ranks and "s" or "o", spaces
// ignored, either case.
export function esClaseMano(texto: string): boolean {
  const letras = texto.replace(/\s/gu, "");
  if (!/^[2-9tjqka]{2}[so]?$/i.test(letras)) return false;
  const igual = letras[0].toLowerCase() === letras[1].toLowerCase();
  return letras.length === 2 ? igual : !igual;
}

function fallaGrupo(grupo: GrupoJugadores, conocida: (codigo: string) => boolean): string | null {
  if (grupo.rangos.length > kMaximoRangosGrupo || !Number.isSafeInteger(grupo.minManos))
    return "grupo de jugadores no valido";
  for (const r of grupo.rangos) {
    if (!conocida(r.codigo)) return `estadistica desconocida: ${r.codigo}`;
    if (!porcentajeValido(r.minimo) || !porcentajeValido(r.maximo)) return "grupo de jugadores no valido";
  }
  return null;
}

// The back end's refusal of the filter's conditions, or null when it can run. Statistic codes are checked
// against `codigos` (the catalogue) when it is given.
export function fallaFiltro(f: FiltroEditable, codigos?: ReadonlySet<string>): string | null {
  const conocida = (codigo: string) => !codigos || codigos.has(codigo);
  for (const fecha of [f.desdeUtc, f.hastaUtc]) {
    if (fecha !== null && !Number.isSafeInteger(fecha)) return "fecha no valida";
  }
  if (!cotaValida(f.stackEfMin) || !cotaValida(f.stackEfMax)) return "stack efectivo no valido";
  if (f.stackEfMin !== null && f.stackEfMax !== null && !(f.stackEfMin < f.stackEfMax))
    return "stack efectivo no valido";
  const posicion = f.posiciones.find((p) => !esPosicion(p));
  if (posicion !== undefined) return `posicion desconocida: ${posicion}`;
  for (const a of f.acciones) {
    const cotas = [a.tamanoMin, a.tamanoMax, a.vecesMin, a.vecesMax, a.stackMin, a.stackMax];
    if (a.tipos.length > kTiposAccion.length || !cotas.every(cotaValida)) return "condicion de accion no valida";
  }
  if (f.respuesta && (f.respuesta.valor === "" || bytes(f.respuesta.valor) > kMaximoBytes))
    return "respuesta de los rivales no valida";
  for (const grupo of [f.grupo, f.contra?.grupo]) {
    const falla = grupo ? fallaGrupo(grupo, conocida) : null;
    if (falla) return falla;
  }
  const mano = f.manos169.find((m) => !esClaseMano(m));
  if (mano !== undefined) return `mano no valida: ${mano}`;
  const estadistica = f.estadisticas.find((e) => !conocida(e.codigo));
  if (estadistica) return `estadistica desconocida: ${estadistica.codigo}`;
  if (f.secuencias.some((s) => !kAlfabetoSecuencia.test(s.patron) || bytes(s.patron) > kMaximoBytes))
    return "secuencia no valida";
  return null;
}
