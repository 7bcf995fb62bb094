// The catalogue: one module per language and namespace, textos/<idioma>/<namespace>.ts (the namespace written
// in the files' snake case: grupos_mano.ts holds the keys "gruposMano.*"), whose default export maps the rest of
// each key (after the namespace and its dot) to its text. All of them go into the main script.
import { type Idioma, kIdiomas, type Tabla } from "./tipos";

const modulos = import.meta.glob<Tabla>("./*/*.ts", { eager: true, import: "default" });

function tablas(): Record<Idioma, ReadonlyMap<string, string>> {
  const porIdioma = Object.fromEntries(kIdiomas.map((i) => [i, new Map<string, string>()])) as Record<
    Idioma,
    Map<string, string>
  >;
  for (const [ruta, tabla] of Object.entries(modulos)) {
    const partes = /^\.\/([a-z]+)\/([a-z0-9_]+)\.ts$/.exec(ruta);
    const tablaIdioma = partes && porIdioma[partes[1] as Idioma];
    if (!tablaIdioma) continue;
    const espacio = partes[2].replace(/_([a-z0-9])/g, (_, letra: string) => letra.toUpperCase());
    for (const [resto, texto] of Object.entries(tabla)) tablaIdioma.set(`${espacio}.${resto}`, texto);
  }
  return porIdioma;
}

export const catalogo = tablas();
