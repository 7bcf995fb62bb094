// A namespace's table in another language: exactly the Spanish table's keys, each a text.
export type Traduccion<Espanol> = { readonly [Clave in keyof Espanol]: string };

export type Tabla = Readonly<Record<string, string>>;

export const kIdiomas = ["es", "en", "fr", "ru"] as const;
export type Idioma = (typeof kIdiomas)[number];
