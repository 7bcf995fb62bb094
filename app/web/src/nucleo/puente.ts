// The pages' only way to the back end: commands as POST /ipc/<command> with a JSON object, the shell's own
// operations as POST /nativo/<operation>, events over one WebSocket per page.
import { empezarPeticion } from "./en_camino";

// The window this page runs in. The host hands it apart from the router's `ventana` key (which names the
// view); a page opened without one is the main window.
export const etiquetaVentana: string = new URLSearchParams(location.search).get("etiqueta") ?? "main";

export type Argumentos = Record<string, unknown>;

// A command's failure reaches the caller as the back end's text, unchanged. `senal` aborts the request: the
// page drops a load it will not show, and the program skips a query whose turn has not come yet.
async function enviar(ruta: string, argumentos: Argumentos, keepalive: boolean, senal?: AbortSignal): Promise<unknown> {
  const terminar = empezarPeticion();
  try {
    return await enviarYLeer(ruta, argumentos, keepalive, senal);
  } finally {
    terminar();
  }
}

async function enviarYLeer(ruta: string, argumentos: Argumentos, keepalive: boolean, senal?: AbortSignal): Promise<unknown> {
  let respuesta: Response;
  try {
    respuesta = await fetch(ruta, {
      method: "POST",
      headers: { "Content-Type": "application/json", "Talvex-Ventana": etiquetaVentana },
      body: JSON.stringify(argumentos),
      keepalive,
      signal: senal,
    });
  } catch (error) {
    throw String(error);
  }
  let texto: string;
  try {
    texto = await respuesta.text();
  } catch (error) {
    throw String(error);
  }
  if (!respuesta.ok) throw texto;
  return JSON.parse(texto) as unknown;
}

// A request kept alive past the page's end has a small body budget in browsers.
const kMaximoKeepalive = 60 * 1024;

export function invocar<T = unknown>(comando: string, argumentos: Argumentos = {}, senal?: AbortSignal): Promise<T> {
  return enviar("/ipc/" + comando, argumentos, false, senal) as Promise<T>;
}

// Like `invocar`, but the request outlives the page when it is being hidden or closed.
export function invocarAlSalir(comando: string, argumentos: Argumentos): Promise<unknown> {
  const pequeno = JSON.stringify(argumentos).length <= kMaximoKeepalive;
  return enviar("/ipc/" + comando, argumentos, pequeno);
}

export function invocarNativo<T = unknown>(operacion: string, argumentos: Argumentos = {}): Promise<T> {
  return enviar("/nativo/" + operacion, argumentos, false) as Promise<T>;
}

export interface EventoPagina<T = unknown> {
  event: string;
  id: number;
  payload: T;
}

export type Manejador<T = unknown> = (evento: EventoPagina<T>) => void;
export type Quitar = () => void;

// How long a stream that dropped waits before it opens again.
const kReintentoMs = 1000;

// Every listener of the page, by event name: they outlive a stream that drops and opens again.
const oyentes = new Map<string, Set<(carga: unknown) => void>>();
let abierta: Promise<void> | null = null;
let siguienteId = 1;

function direccionEventos(): string {
  const direccion = new URL("/eventos", location.href);
  direccion.protocol = location.protocol === "https:" ? "wss:" : "ws:";
  direccion.searchParams.set("ventana", etiquetaVentana);
  return direccion.href;
}

// What the stream carries of one event: {"evento", "carga"}.
function repartir(texto: unknown): void {
  if (typeof texto !== "string") return;
  const { evento, carga } = JSON.parse(texto) as { evento: string; carga: unknown };
  for (const oyente of [...(oyentes.get(evento) ?? [])]) oyente(carga);
}

// One stream per page, a WebSocket opened on the first listener: unlike a long request it takes none of the six
// connections a browser keeps per host, which the pages of every window share. It opens again by itself when it
// drops; a stream the bridge refuses at once (a window whose label may not hear events) rejects the listeners
// that wait for it.
function corriente(): Promise<void> {
  if (abierta) return abierta;
  abierta = new Promise((resolver, rechazar) => {
    let abiertaAlgunaVez = false;
    const abrir = () => {
      const socket = new WebSocket(direccionEventos());
      socket.addEventListener("open", () => {
        abiertaAlgunaVez = true;
        resolver();
      });
      socket.addEventListener("message", (mensaje) => repartir(mensaje.data));
      socket.addEventListener("close", () => {
        if (abiertaAlgunaVez) {
          setTimeout(abrir, kReintentoMs);
          return;
        }
        abierta = null;
        rechazar("no se pueden escuchar eventos en esta ventana");
      });
    };
    abrir();
  });
  return abierta;
}

// `destino` names a window label: the stream only carries events for every window and for this one, so a
// listener for another window's label never fires.
export async function escuchar<T = unknown>(
  evento: string,
  manejador: Manejador<T>,
  destino?: string,
): Promise<Quitar> {
  await corriente();
  const id = siguienteId++;
  const oyente = (carga: unknown) => {
    if (destino !== undefined && destino !== etiquetaVentana) return;
    manejador({ event: evento, id, payload: carga as T });
  };
  let delEvento = oyentes.get(evento);
  if (!delEvento) oyentes.set(evento, (delEvento = new Set()));
  delEvento.add(oyente);
  return () => {
    delEvento.delete(oyente);
  };
}

export async function escucharUnaVez<T = unknown>(
  evento: string,
  manejador: Manejador<T>,
  destino?: string,
): Promise<Quitar> {
  let quitar: Quitar | null = null;
  let hecho = false;
  quitar = await escuchar<T>(
    evento,
    (e) => {
      if (hecho) return;
      hecho = true;
      quitar?.();
      manejador(e);
    },
    destino,
  );
  return quitar;
}

