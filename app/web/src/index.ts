// The boot script: the bridge and the settings mirror, then the main script once the mirror has its values
// (or has given up on the store).
import { adelantar } from "./nucleo/adelantadas";
import { almacenEspejo, espejo } from "./nucleo/espejo";
import { sanearIdiomaNavegador } from "./nucleo/idioma_navegador";
import { avisar, confirmar } from "./nucleo/nativo";
import { escuchar, escucharUnaVez, invocar } from "./nucleo/puente";
import { leerRuta } from "./nucleo/ruta";
import { zonaHoraria } from "./nucleo/zona_horaria";

export { almacenEspejo, escuchar, escucharUnaVez, invocar };

// The pages' alert and confirm are native message boxes: alert returns at once, without waiting for the box;
// confirm returns a promise of whether the box was answered with OK.
window.alert = (mensaje?: unknown) => avisar(String(mensaje ?? ""));
window.confirm = ((mensaje?: string) => confirmar(String(mensaje ?? ""))) as unknown as typeof window.confirm;

sanearIdiomaNavegador();
// What the main window's first report waits for is asked while the main script loads: the statistics catalogue,
// the subject (which comes with the base's counts and aliases) and the time zone set.
const principal = leerRuta(location.search).vista === null;
if (principal) {
  adelantar("estadisticas");
  adelantar("estado_base");
  adelantar("listar_alias");
}
void espejo.iniciar().finally(() => {
  const cargado = import("./arranque");
  // Naming the zone is the web view's first use of its date formats, which takes a while: done once the main
  // script is on its way.
  const zona = principal ? zonaHoraria() : null;
  if (zona) adelantar("fijar_zona_horaria", { zona });
  return cargado;
});
