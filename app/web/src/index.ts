// The boot script: the bridge and the settings mirror, then the main script once the mirror has its values
// (or has given up on the store).
import { almacenEspejo, espejo } from "./nucleo/espejo";
import { escuchar, escucharUnaVez, invocar } from "./nucleo/puente";

export { almacenEspejo, escuchar, escucharUnaVez, invocar };

void espejo.iniciar().finally(() => import("./arranque"));
