// The editor's palette: what can be put into a cell, in groups, and the search over it.
import { CATEGORIAS_ESTADISTICAS, normalizarBusqueda } from "../../estadisticas/categorias";
import { traducir } from "../../textos";
import { kCodigosGenerales, kPrefijoPropia } from "../modelo";
import { type EntornoCelda, type NombrePropia, nombreEstadistica } from "../texto_celda";

export interface ElementoPaleta {
  // What `ponerEnCelda` takes: a cell kind or "stat:" and a code.
  id: string;
  nombre: string;
  ayuda: string;
}

export interface GrupoPaleta {
  clave: string;
  nombre: string;
  elementos: ElementoPaleta[];
  abierto: boolean;
}

export interface PropiaPaleta extends NombrePropia {
  id: string;
}

export const kGrupoGenerales = "generales";
export const kGrupoPropias = "propias";
// The groups open while nothing is searched, until the user folds them.
export const kGruposAbiertos: readonly string[] = [kGrupoGenerales, kGrupoPropias];

const kTiposPaleta: readonly (readonly [string, string])[] = [
  ["texto", "hud.tipo.textoAyuda"],
  ["nick", "hud.tipo.nickAyuda"],
  ["notaMano", "hud.tipo.notaManoAyuda"],
  ["notaJugador", "hud.tipo.notaJugadorAyuda"],
  ["notaRapida", "hud.tipo.notaRapidaAyuda"],
  ["marcador", "hud.tipo.marcadorAyuda"],
];

// What naming a statistic needs of a cell's surroundings; the editor draws no table, so nothing else counts.
export function entornoNombres(nombres: ReadonlyMap<string, string>, propias: ReadonlyMap<string, NombrePropia>): EntornoCelda {
  return { nombres, propias, vsHeroe: { alLado: 0, sustituir: 0 }, notasJugador: 0, tieneNotaMano: false };
}

function coincide(busqueda: string, ...textos: string[]): boolean {
  return busqueda === "" || textos.some((t) => normalizarBusqueda(t).includes(busqueda));
}

export function gruposPaleta(
  nombres: ReadonlyMap<string, string>,
  propias: readonly PropiaPaleta[],
  busqueda: string,
  abiertos: ReadonlySet<string>,
): GrupoPaleta[] {
  const b = normalizarBusqueda(busqueda);
  const entorno = entornoNombres(nombres, new Map(propias.map((p) => [p.id, p])));
  const deCodigo = (codigo: string) => nombreEstadistica(codigo, entorno);

  const generales: ElementoPaleta[] = [
    ...kTiposPaleta.map(([tipo, ayuda]) => ({ id: tipo, nombre: traducir("hud.tipo." + tipo), ayuda: traducir(ayuda) })),
    ...kCodigosGenerales.map((codigo) => {
      const nombre = deCodigo(codigo).nombre;
      return { id: "stat:" + codigo, nombre, ayuda: nombre };
    }),
  ].filter((e) => coincide(b, e.nombre));

  const suyas: ElementoPaleta[] = propias
    .map((p) => ({
      id: "stat:" + kPrefijoPropia + p.id,
      nombre: p.nombre,
      ayuda: p.descripcion || traducir("propias.columnaAyuda"),
    }))
    .filter((e) => coincide(b, e.nombre));

  const categorias = CATEGORIAS_ESTADISTICAS.map((cat) => {
    const nombre = traducir(cat.clave);
    const elementos = cat.codigos
      .filter((codigo) => nombres.has(codigo))
      .map((codigo) => {
        const { nombre: nombreStat, descripcion } = deCodigo(codigo);
        return { id: "stat:" + codigo, nombre: nombreStat, ayuda: descripcion ?? nombreStat };
      })
      .filter((e) => coincide(b, nombre, e.nombre, e.id.slice("stat:".length), e.ayuda));
    return { clave: cat.clave, nombre, elementos };
  });

  return [
    { clave: kGrupoGenerales, nombre: traducir("hud.generales"), elementos: generales },
    { clave: kGrupoPropias, nombre: traducir("hud.propias"), elementos: suyas },
    ...categorias,
  ]
    .filter((g) => g.elementos.length > 0)
    .map((g) => ({ ...g, abierto: b !== "" || abiertos.has(g.clave) }));
}
