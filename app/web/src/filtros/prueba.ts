// A try-out answer as the editors show it: the count and the examples with a text and a count.
import { esObjeto, lista } from "../comun/lectura";

export function leerPrueba<K extends string>(valor: unknown, clave: K): { manos: number; ejemplos: (Record<K, string> & { manos: number })[] } {
  const o = esObjeto(valor) ? valor : {};
  const cuenta = (v: unknown) => (Number.isSafeInteger(v) && (v as number) >= 0 ? (v as number) : 0);
  const ejemplos = lista(o.ejemplos, 100).flatMap((e) =>
    esObjeto(e) && typeof e[clave] === "string" ? [{ [clave]: e[clave], manos: cuenta(e.manos) } as Record<K, string> & { manos: number }] : [],
  );
  return { manos: cuenta(o.manos), ejemplos };
}
