// A language change reloads the page: the settings tab it was made in is noted for that reload only, in the
// tab's session storage, so that the page comes back to it rather than to the main window's first section.
import { kPestanasConfig, type PestanaConfig } from "./bloques";

const kClave = "talvex-tracker.pestana-tras-idioma";

export function anotarPestana(pestana: PestanaConfig): void {
  try {
    sessionStorage.setItem(kClave, pestana);
  } catch {
    // Without session storage the page comes back to its first section.
  }
}

function tomarPestana(): PestanaConfig | null {
  try {
    const valor = sessionStorage.getItem(kClave);
    sessionStorage.removeItem(kClave);
    return kPestanasConfig.find((p) => p === valor) ?? null;
  } catch {
    return null;
  }
}

// Read once as the page starts: the tab to show again, or null.
export const pestanaTrasIdioma = tomarPestana();
