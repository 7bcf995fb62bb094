// The boot script: the bridge and the settings mirror, then the main script once the mirror has its values
// (or has given up on the store).
import { almacenEspejo, espejo } from "./nucleo/espejo";
import { sanearIdiomaNavegador } from "./nucleo/idioma_navegador";
import { avisar, confirmar } from "./nucleo/nativo";
import { escuchar, escucharUnaVez, invocar } from "./nucleo/puente";

export { almacenEspejo, escuchar, escucharUnaVez, invocar };

// The pages' alert and confirm are native message boxes: alert returns at once, without waiting for the box;
// confirm returns a promise of whether the box was answered with OK.
window.alert = (mensaje?: unknown) => avisar(String(mensaje ?? ""));
window.confirm = ((mensaje?: string) => confirmar(String(mensaje ?? ""))) as unknown as typeof window.confirm;

sanearIdiomaNavegador();
void espejo.iniciar().finally(() => import("./arranque"));
