// The settings mirror: the pages' settings live in the back end's store, one text per key; each window keeps
// a copy and offers the views the synchronous interface of local storage. Writes reach the store 200 ms after
// the last change of a key; other windows' changes arrive as "almacen-cambiado" notices.
import type { Argumentos, Manejador, Quitar } from "./puente";

export interface AlmacenEspejo {
  getItem(clave: string): string | null;
  setItem(clave: string, texto: string): void;
  removeItem(clave: string): void;
}

export interface PuenteEspejo {
  invocar(comando: string, argumentos?: Argumentos): Promise<unknown>;
  // For writes sent while the page is being hidden or closed.
  invocarAlSalir(comando: string, argumentos: Argumentos): Promise<unknown>;
  escuchar(evento: string, manejador: Manejador<CambioAlmacen>): Promise<Quitar>;
}

export interface CambioAlmacen {
  clave: string;
  origen: string;
}

const kPrefijo = "talvex-tracker.";
const kSufijoAviso = "-cambio.v1";
export const kRetrasoEscritura = 200;

// The cross-window notices stay in each web view's local storage: they are no settings. Every setting, the
// language included, lives with the installation's data, whatever origin or storage the web view has.
export function claveEspejada(clave: string): boolean {
  return clave.startsWith(kPrefijo) && !clave.endsWith(kSufijoAviso);
}

// Up to ten base-36 characters, drawn once per page.
export function nuevoOrigen(): string {
  return Math.random().toString(36).slice(2, 12);
}

// Told of every write or removal that did not reach the store: the key and the back end's text.
export type AlFallarEscritura = (clave: string, detalle: string) => void;

export interface Espejo extends AlmacenEspejo {
  // A text worked out only when it is read or sent: a setting written at each key a user types is serialised
  // once per write to the store instead of at every key.
  setItemPerezoso(clave: string, producir: () => string): void;
  // Reads the store, moves the local copies of mirrored keys into it and starts following other windows.
  // Never rejects: a store that cannot be read leaves every key in local storage.
  iniciar(): Promise<void>;
  // Sends every pending write at once.
  vaciar(alSalir?: boolean): void;
  // Writes a key at once; answers whether the store (or, where the key lives there, local storage) took it.
  // For a page about to reload, which must find the new text when it starts again.
  guardarYa(clave: string, texto: string): Promise<boolean>;
  // The views that promise "saved" listen here, so a refused write is not taken for a saved one.
  alFallarEscritura(manejador: AlFallarEscritura): () => void;
}

export function crearEspejo(puente: PuenteEspejo, local: Storage, origen: string): Espejo {
  const cache = new Map<string, string>();
  // Keys whose newest text is still to be produced; it goes into the cache when read or sent.
  const perezosos = new Map<string, () => string>();
  const producido = (clave: string) => {
    const producir = perezosos.get(clave);
    if (producir) {
      perezosos.delete(clave);
      cache.set(clave, producir());
    }
    return cache.get(clave);
  };
  const pendientes = new Map<string, ReturnType<typeof setTimeout>>();
  let listo = false;
  const alFallar = new Set<AlFallarEscritura>();
  const avisarFallo = (clave: string, error: unknown) => {
    for (const manejador of alFallar) manejador(clave, String(error));
  };

  // The last write of each key still on its way. The back end answers requests side by side, so a key's next
  // write waits for it: sent at once, an older text could land after the newer one and stay in the store.
  const enCamino = new Map<string, Promise<void>>();

  const escribir = (clave: string, alSalir: boolean): Promise<boolean> => {
    clearTimeout(pendientes.get(clave));
    pendientes.delete(clave);
    const texto = producido(clave);
    const enviar = () => {
      const llamar = alSalir ? puente.invocarAlSalir : puente.invocar;
      return texto === undefined
        ? llamar("almacen_borrar", { clave, origen })
        : llamar("almacen_guardar", { clave, texto, origen });
    };
    // A page going away cannot wait for an answer: its last writes go at once.
    const anterior = alSalir ? undefined : enCamino.get(clave);
    const llamada = anterior ? anterior.then(enviar) : enviar();
    const tomada = llamada.then(
      () => true,
      (error: unknown) => {
        console.error("almacen: " + clave, error);
        avisarFallo(clave, error);
        return false;
      },
    );
    const hecha = tomada.then(() => undefined);
    enCamino.set(clave, hecha);
    void hecha.then(() => {
      if (enCamino.get(clave) === hecha) enCamino.delete(clave);
    });
    return tomada;
  };

  const programar = (clave: string) => {
    clearTimeout(pendientes.get(clave));
    pendientes.set(
      clave,
      setTimeout(() => escribir(clave, false), kRetrasoEscritura),
    );
  };

  const vaciar = (alSalir = false) => {
    for (const clave of [...pendientes.keys()]) escribir(clave, alSalir);
  };

  const migrar = async () => {
    const locales: string[] = [];
    for (let i = 0; i < local.length; i++) {
      const clave = local.key(i);
      if (clave !== null && claveEspejada(clave)) locales.push(clave);
    }
    for (const clave of locales) {
      const texto = local.getItem(clave);
      if (texto === null) continue;
      if (cache.has(clave)) {
        local.removeItem(clave);
        continue;
      }
      cache.set(clave, texto);
      try {
        await puente.invocar("almacen_guardar", { clave, texto, origen });
        local.removeItem(clave);
      } catch (error) {
        console.error(`almacen: no se pudo pasar ${clave} a archivo`, error);
      }
    }
  };

  const alCambiar = async ({ clave, origen: quien }: CambioAlmacen) => {
    if (quien === origen || !claveEspejada(clave)) return;
    let texto: unknown;
    try {
      texto = await puente.invocar("almacen_leer", { clave });
    } catch (error) {
      console.error("almacen: " + clave, error);
      return;
    }
    perezosos.delete(clave);
    if (typeof texto === "string") cache.set(clave, texto);
    else cache.delete(clave);
    window.dispatchEvent(new StorageEvent("storage", { key: clave }));
  };

  const iniciar = async () => {
    let todo: unknown;
    try {
      todo = await puente.invocar("almacen_leer_todo");
    } catch {
      return;
    }
    try {
      listo = true;
      for (const [clave, texto] of Object.entries(todo as Record<string, unknown>)) {
        if (typeof texto === "string") cache.set(clave, texto);
      }
      await migrar();
      await puente.escuchar("almacen-cambiado", (e) => void alCambiar(e.payload));
      document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "hidden") vaciar(true);
      });
      window.addEventListener("pagehide", () => vaciar(true));
      window.addEventListener("beforeunload", () => vaciar(true));
    } catch (error) {
      console.error("almacen", error);
    }
  };

  const guardarLocal = (clave: string, texto: string): boolean => {
    try {
      local.setItem(clave, texto);
      return true;
    } catch (error) {
      avisarFallo(clave, error);
      return false;
    }
  };

  const guardar = (clave: string, texto: string) => {
    if (!listo || !claveEspejada(clave)) {
      guardarLocal(clave, texto);
      return;
    }
    const nuevo = String(texto);
    // A text still to be produced is replaced even by the one the cache holds.
    if (!perezosos.delete(clave) && cache.get(clave) === nuevo) return;
    cache.set(clave, nuevo);
    programar(clave);
  };

  const guardarYa = (clave: string, texto: string): Promise<boolean> => {
    if (!listo || !claveEspejada(clave)) return Promise.resolve(guardarLocal(clave, texto));
    perezosos.delete(clave);
    cache.set(clave, String(texto));
    return escribir(clave, false);
  };

  return {
    iniciar,
    vaciar,
    guardarYa,
    alFallarEscritura(manejador) {
      alFallar.add(manejador);
      return () => alFallar.delete(manejador);
    },
    getItem(clave) {
      if (!listo || !claveEspejada(clave)) return local.getItem(clave);
      return producido(clave) ?? null;
    },
    setItemPerezoso(clave, producir) {
      if (!listo || !claveEspejada(clave)) {
        guardar(clave, producir());
        return;
      }
      perezosos.set(clave, producir);
      programar(clave);
    },
    setItem: guardar,
    removeItem(clave) {
      if (!listo || !claveEspejada(clave)) {
        local.removeItem(clave);
        return;
      }
      perezosos.delete(clave);
      cache.delete(clave);
      programar(clave);
    },
  };
}
