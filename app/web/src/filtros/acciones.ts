// Action conditions: what Hero or a rival does on a street. The page keeps exactly the keys the back end knows.
import { entre, esObjeto, finitoONulo, unicos } from "../comun/lectura";
import { idiomaActual, traducir } from "../textos";
import { kCalles, kPosiciones, type Posicion } from "./constantes";
import { numeroCorto } from "./numeros";

export const kTiposAccion = ["fold", "check", "call", "bet", "raise"] as const;
export type TipoAccion = (typeof kTiposAccion)[number];
export const kMomentos = ["cualquiera", "primera", "ultima"] as const;
export type Momento = (typeof kMomentos)[number];
export const kAgresores = ["ip", "oop", "agresor"] as const;
export type Agresor = (typeof kAgresores)[number];

export interface CondicionAccion {
  calle: number;
  rival: boolean;
  tipos: TipoAccion[];
  tamanoMin: number | null;
  tamanoMax: number | null;
  allIn: boolean | null;
  momento: Momento;
  posiciones: Posicion[];
  hace: boolean;
  vecesMin: number | null;
  vecesMax: number | null;
  stackMin: number | null;
  stackMax: number | null;
  jugadoresCalle: number[];
  agresor: Agresor | null;
}

export const kMaximoAcciones = 10;

export function nuevaCondicionAccion(): CondicionAccion {
  return {
    calle: 1,
    rival: false,
    tipos: ["bet"],
    tamanoMin: null,
    tamanoMax: null,
    allIn: null,
    momento: "cualquiera",
    posiciones: [],
    hace: true,
    vecesMin: null,
    vecesMax: null,
    stackMin: null,
    stackMax: null,
    jugadoresCalle: [],
    agresor: null,
  };
}

// A fresh copy with exactly the 15 keys, in the order of the record.
export function copiarCondicionAccion(c: CondicionAccion): CondicionAccion {
  return {
    calle: c.calle,
    rival: c.rival,
    tipos: [...c.tipos],
    tamanoMin: c.tamanoMin,
    tamanoMax: c.tamanoMax,
    allIn: c.allIn,
    momento: c.momento,
    posiciones: [...c.posiciones],
    hace: c.hace,
    vecesMin: c.vecesMin,
    vecesMax: c.vecesMax,
    stackMin: c.stackMin,
    stackMax: c.stackMax,
    jugadoresCalle: [...c.jugadoresCalle],
    agresor: c.agresor,
  };
}

const tamano = (v: unknown) => {
  const n = finitoONulo(v);
  return n !== null && n >= 0 ? n : null;
};

export function leerCondicionAccion(valor: unknown): CondicionAccion | null {
  if (!esObjeto(valor)) return null;
  const calle = valor.calle;
  if (!Number.isInteger(calle) || (calle as number) < 0 || (calle as number) > 3) return null;
  const tipos = (Array.isArray(valor.tipos) ? valor.tipos : []).filter(entre(kTiposAccion));
  if (tipos.length === 0) return null;
  const agresor = (calle as number) > 0 && entre(kAgresores)(valor.agresor) ? valor.agresor : null;
  return {
    calle: calle as number,
    rival: valor.rival === true,
    tipos,
    tamanoMin: tamano(valor.tamanoMin),
    tamanoMax: tamano(valor.tamanoMax),
    allIn: typeof valor.allIn === "boolean" ? valor.allIn : null,
    momento: valor.momento === "primera" || valor.momento === "ultima" ? valor.momento : "cualquiera",
    posiciones: (Array.isArray(valor.posiciones) ? valor.posiciones : []).filter(entre(kPosiciones)),
    hace: valor.hace !== false,
    vecesMin: tamano(valor.vecesMin),
    vecesMax: tamano(valor.vecesMax),
    stackMin: tamano(valor.stackMin),
    stackMax: tamano(valor.stackMax),
    jugadoresCalle: unicos(Array.isArray(valor.jugadoresCalle) ? valor.jugadoresCalle : [], entre([2, 3, 4, 5, 6])),
    agresor,
  };
}

const minusculas = (texto: string) => texto.toLocaleLowerCase(idiomaActual());

function rango(min: number | null, max: number | null, abierto: string): { min: string; max: string } | null {
  if (min === null && max === null) return null;
  return { min: numeroCorto(min ?? 0), max: max === null ? abierto : numeroCorto(max) };
}

export function textoCondicionAccion(c: CondicionAccion): string {
  const calle = traducir(`replayer.calle.${kCalles[c.calle] ?? "preflop"}`);
  const quien = traducir(c.rival ? "acciones.rival" : "acciones.hero");
  const no = c.hace ? "" : minusculas(traducir("acciones.noHace")) + " ";
  const tipos = c.tipos.map((t) => traducir(`acciones.tipo.${t}`)).join(` ${traducir("acciones.o")} `);
  const partes = [`${calle}: ${quien} ${no}${tipos}`];
  const bote = rango(c.tamanoMin, c.tamanoMax, "∞");
  if (bote) partes.push(traducir("acciones.textoTamano", bote));
  if (c.allIn !== null) partes.push(c.allIn ? traducir("letra.allIn") : traducir("acciones.sinAllIn"));
  if (c.momento !== "cualquiera") partes.push(minusculas(traducir(`acciones.momento.${c.momento}`)));
  if (c.posiciones.length > 0) partes.push(c.posiciones.join("/"));
  const veces = rango(c.vecesMin, c.vecesMax, "∞");
  if (veces) partes.push(traducir("acciones.textoVeces", veces));
  const stack = rango(c.stackMin, c.stackMax, "100");
  if (stack) partes.push(traducir("acciones.textoStack", stack));
  if (c.jugadoresCalle.length > 0) {
    const n = c.jugadoresCalle.map((j) => (j === 6 ? "6+" : String(j))).join("/");
    partes.push(traducir("acciones.textoJugadores", { n }));
  }
  if (c.calle > 0 && c.agresor !== null) partes.push(minusculas(traducir(`acciones.agresor.${c.agresor}`)));
  return partes.join(" · ");
}
