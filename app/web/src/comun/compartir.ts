// Structural sharing between two versions of plain data (what JSON holds): every part of the new version equal
// to the same part of the old one becomes that old part, so unchanged records keep their identity and the views
// that compare by identity redraw only what changed. The new version is the caller's own: its parts are replaced
// in place, and none of them may be a part the old version holds at another place.
import { esObjeto, type Objeto } from "./lectura";

export function compartir<T>(nuevo: T, viejo: unknown): T {
  if (Object.is(nuevo, viejo)) return nuevo;
  if (Array.isArray(nuevo)) {
    if (!Array.isArray(viejo)) return nuevo;
    let igual = nuevo.length === viejo.length;
    for (let i = 0; i < nuevo.length; i++) {
      const s: unknown = compartir(nuevo[i], viejo[i]);
      if (s !== nuevo[i]) nuevo[i] = s;
      if (s !== viejo[i]) igual = false;
    }
    return (igual ? viejo : nuevo) as T;
  }
  if (!esObjeto(nuevo) || !esObjeto(viejo)) return nuevo;
  const objeto: Objeto = nuevo;
  let igual = Object.keys(objeto).length === Object.keys(viejo).length;
  for (const clave in objeto) {
    const s = compartir(objeto[clave], viejo[clave]);
    if (s !== objeto[clave]) objeto[clave] = s;
    if (s !== viejo[clave] || !(clave in viejo)) igual = false;
  }
  return (igual ? viejo : nuevo) as T;
}
