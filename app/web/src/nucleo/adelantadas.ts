// Commands the boot script sends before the main script has loaded, so that the answers a page waits for first
// are on their way while that script is read. Each answer is handed out once; a later caller asks anew.
import { type Argumentos, invocar } from "./puente";

const pedidas = new Map<string, Promise<unknown>>();

export function adelantar(comando: string, argumentos: Argumentos = {}): void {
  const respuesta = invocar(comando, argumentos);
  // A failure is for whoever takes the answer; one nobody takes is not an unhandled rejection.
  respuesta.catch(() => undefined);
  pedidas.set(comando, respuesta);
}

export function tomarAdelantada(comando: string): Promise<unknown> | undefined {
  const respuesta = pedidas.get(comando);
  pedidas.delete(comando);
  return respuesta;
}
