// The web view's language as the pages may use it. Under a locale that names no language an engine can report
// a tag that Intl refuses ("C" under LANG=C.UTF-8): every formatter built from it would throw, the charts'
// library among them while the main script loads, and the window would stay blank.

// The pages' reference language, which they declare before any choice.
export const kIdiomaPorDefecto = "es";

// The canonical form of `idioma` when Intl takes it as one language tag; else the default.
export function idiomaUtilizable(idioma: string | undefined): string {
  if (!idioma) return kIdiomaPorDefecto;
  try {
    const canonicos = Intl.getCanonicalLocales(idioma);
    return canonicos.length === 1 ? canonicos[0] : kIdiomaPorDefecto;
  } catch {
    return kIdiomaPorDefecto;
  }
}

// Before the main script runs: a language the web view reports that Intl would refuse is replaced, in
// `navigator.language` and `navigator.languages` alike, by the one the pages can use.
export function sanearIdiomaNavegador(navegador: Navigator = navigator): void {
  const idioma = idiomaUtilizable(navegador.language);
  if (idioma === navegador.language) return;
  Object.defineProperty(navegador, "language", { value: idioma, configurable: true });
  Object.defineProperty(navegador, "languages", { value: Object.freeze([idioma]), configurable: true });
}
