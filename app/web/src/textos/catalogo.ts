// The catalogue: one module per language and namespace, textos/<idioma>/<namespace>.ts, whose default export maps
// the rest of each key (after the namespace and its dot) to its text. All of them go into the main script.
import { type Idioma, kIdiomas, type Tabla } from "./tipos";

const modulos = import.meta.glob<Tabla>("./*/*.ts", { eager: true, import: "default" });

function tablas(): Record<Idioma, ReadonlyMap<string, string>> {
  const porIdioma = Object.fromEntries(kIdiomas.map((i) => [i, new Map<string, string>()])) as Record<
    Idioma,
    Map<string, string>
  >;
  for (const [ruta, tabla] of Object.entries(modulos)) {
    const partes = /^\.\/([a-z]+)\/([A-Za-z0-9]+)\.ts$/.exec(ruta);
    const tablaIdioma = partes && porIdioma[partes[1] as Idioma];
    if (!tablaIdioma) continue;
    for (const [resto, texto] of Object.entries(tabla)) tablaIdioma.set(`${partes[2]}.${resto}`, texto);
  }
  return porIdioma;
}

export const catalogo = tablas();
